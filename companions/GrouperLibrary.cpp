/*
 * Loads the library and hands out its one function. The function pointer is valid only while this
 * object lives, because the destructor unloads the library.
 */
#include "GrouperLibrary.h"

#include <QDir>

#include <dlfcn.h>

GrouperLibrary::~GrouperLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

bool GrouperLibrary::Load(const QString& path, QString& message)
{
    // Never searched for: a relative name would load whatever lies in the
    // current folder or on the library path.
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        message = QStringLiteral("The grouper library must be named by an absolute path, not \"%1\"").arg(path);
        return false;
    }
    // Binding all functions now makes a missing dependency fail here, with a message, and not in
    // the middle of a record.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        message = QStringLiteral("Could not load %1: %2").arg(path, QString::fromLocal8Bit(dlerror()));
        return false;
    }
    void* symbol = dlsym(handle, "process_record_v201");
    if (!symbol) {
        dlclose(handle);
        message = QStringLiteral("%1 has no process_record_v201").arg(path);
        return false;
    }
    // The members are set only after both steps succeeded, so a failed load leaves them as they
    // were.
    m_handle = handle;
    m_processRecord = reinterpret_cast<RecordFunction>(symbol);
    return true;
}
