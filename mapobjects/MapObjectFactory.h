#pragma once

#include <QByteArray>
#include <memory>

class ArchiveObject;

// The map object classes by their stored class names; none for a name this
// build does not know (the loader then puts a CLvUnknown in its place).
std::unique_ptr<ArchiveObject> CreateMapObject(const QByteArray& className);
