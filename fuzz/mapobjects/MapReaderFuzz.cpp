#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include "LvObList.h"
#include "LvObject.h"
#include "MapArchive.h"
#include "ObjectXml.h"

// Text areas measure their text when scaled, which needs a GUI application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // Lets Qt's font cache expire the fonts of earlier inputs, as an event
    // loop would.
    QCoreApplication::processEvents();
    return 0;
}

// Reads any bytes as a map, then writes what was read, its XML and its
// geometry: nothing may crash, hang or allocate without bound.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    CLvObList objects;
    MapHeader header;
    ReadMapArchive(input, objects, header);

    QByteArray written;
    QBuffer output(&written);
    output.open(QIODevice::WriteOnly);
    WriteMapArchive(output, objects, header);

    for (const auto& object : objects) {
        ObjectXmlElement(*object);
        MapRect bounds;
        object->GetBoundsRect(bounds);
        object->HitTest(bounds.left, bounds.top);
        object->ScaleToResolution(header.view.designWidth, header.view.designHeight, 1024, 768, 1);
    }
    // Lets Qt's font cache expire the fonts of earlier inputs, as an event
    // loop would.
    QCoreApplication::processEvents();
    return 0;
}
