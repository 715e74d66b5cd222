/*
 * Collects the messages of one logging category in a shared list and passes the others to the
 * handler installed before; the state is static, so only one capture can be active at a time.
 */
#include "LogCapture.h"

#include <cstring>

namespace {
const char* g_category = nullptr;
QtMessageHandler g_previous = nullptr;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_category && context.category && std::strcmp(context.category, g_category) == 0)
        LogCapture::lines().append(message.toUtf8());
    else if (g_previous)
        g_previous(type, context, message);
}
} // namespace

QByteArrayList& LogCapture::lines()
{
    static QByteArrayList captured;
    return captured;
}

LogCapture::LogCapture(const char* category)
{
    // The list outlives each capture.
    lines().clear();
    g_category = category;
    m_previous = qInstallMessageHandler(Capture);
    g_previous = m_previous;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_category = nullptr;
    g_previous = nullptr;
}
