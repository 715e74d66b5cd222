#pragma once

#include <QByteArrayList>
#include <memory>

class ArchiveObject;

// The map object classes by their stored class names; none for a name this
// build does not know (the loader then puts a CLvUnknown in its place).
std::unique_ptr<ArchiveObject> CreateMapObject(const QByteArray& className);

// Every class name the factory knows, in a fixed order.
QByteArrayList MapObjectClassNames();
