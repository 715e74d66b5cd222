// Reads outside bytes as a map the editor opens, then runs what the editor
// does with it: XML, neighbours, the PostScript copy, a snapshot round trip.
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

#include "EditDocument.h"
#include "MapXmlWriter.h"
#include "Neighbors.h"
#include "PostScriptWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    EditDocument doc;
    if (!doc.Deserialize(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    WriteMapXml(doc);
    WriteMapPostScript(doc, "fuzz");
    if (doc.Objects().GetCount() <= 200)
        ComputeNeighbors(doc.Objects());
    EditDocument copy;
    copy.LoadSnapshot(doc.SaveSnapshot());
    return 0;
}
