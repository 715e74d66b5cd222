/*
 * Loads the serial card's library at run time and calls its exports through resolved function
 * pointers. InitHardware and CanReadLabels both go through Load, which makes one attempt per
 * object and keeps the outcome. Label calls its two pointers untested, so CanReadLabels must have
 * returned true first.
 */
#include "MpcLibrary.h"

#include "HostCommandLog.h"

#include <SystemSettings.h>

#include <QDir>

MpcLibrary::~MpcLibrary()
{
    if (m_library.isLoaded())
        m_library.unload();
}

bool MpcLibrary::Load()
{
    if (m_tried)
        return m_library.isLoaded();
    // Set before the attempt, so a refused path or a failed load is not tried again.
    m_tried = true;
    const QString path =
        QString::fromLocal8Bit(SystemSettings::value("MPCLibrary", "/usr/lib/brindlepax/530zoz.so"));
    // Never searched for: a relative name would load whatever lies in the
    // current folder or on the library path.
    if (!QDir::isAbsolutePath(path)) {
        qCWarning(lcHostCommand) << "card library refused, not an absolute path:" << path;
        return false;
    }
    m_library.setFileName(path);
    if (!m_library.load()) {
        qCWarning(lcHostCommand) << "card library not loaded:" << m_library.errorString();
        return false;
    }
    m_init = reinterpret_cast<InitFn>(m_library.resolve("MPCInitHardware"));
    m_handle = reinterpret_cast<HandleFn>(m_library.resolve("MPCGetHandle"));
    m_label = reinterpret_cast<LabelFn>(m_library.resolve("MPCGetLabel"));
    // True even when an export did not resolve: its pointer is then null, and the callers test for
    // that.
    return true;
}

int MpcLibrary::InitHardware()
{
    if (!Load() || !m_init)
        return -1;
    return m_init("opsys.mpc");
}

bool MpcLibrary::CanReadLabels()
{
    return Load() && m_handle && m_label;
}

MpcLibrary::PortLabel MpcLibrary::Label(int portIndex)
{
    char buffer[LabelBytes + 1] = {};
    PortLabel port;
    port.status = char(m_label(m_handle(portIndex), buffer));
    buffer[LabelBytes] = 0; // a label that fills the buffer still ends
    port.label = QByteArray(buffer);
    return port;
}
