#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include "LvObList.h"
#include "LvObject.h"
#include "MapArchive.h"
#include "MapObjectFactory.h"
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

namespace {

// The object's record written back, its XML, geometry and scaling.
void exercise(CLvObject& object, int designWidth, int designHeight)
{
    QByteArray written;
    QBuffer output(&written);
    output.open(QIODevice::WriteOnly);
    Archive store(output, Archive::Store);
    object.Serialize(store);
    ObjectXmlElement(object);
    MapRect bounds;
    object.GetBoundsRect(bounds);
    object.HitTest(bounds.left, bounds.top);
    object.ScaleToResolution(designWidth, designHeight, 1024, 768, 1);
}

// The bytes after the first as one record of the class the first byte
// chooses: every class meets random record bytes.
void readAsRecord(const QByteArray& bytes)
{
    static const QByteArrayList names = MapObjectClassNames();
    if (bytes.isEmpty())
        return;
    std::unique_ptr<ArchiveObject> made = CreateMapObject(names[static_cast<unsigned char>(bytes[0]) % names.size()]);
    auto* object = dynamic_cast<CLvObject*>(made.get());
    QByteArray record = bytes.mid(1);
    QBuffer input(&record);
    input.open(QIODevice::ReadOnly);
    Archive load(input, Archive::Load);
    try {
        object->Serialize(load);
    } catch (const CArchiveException&) {
        // A short or broken record stops the reading; what was read stays sound.
    }
    exercise(*object, 800, 600);
}

} // namespace

// Reads any bytes as a map, then writes what was read, its XML and its
// geometry: nothing may crash, hang or allocate without bound. The same
// bytes are also read as one record of a chosen class.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    readAsRecord(bytes);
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
