#pragma once

#include <QByteArrayList>
#include <QtGlobal>

// Collects the messages of one logging category while it exists.
class LogCapture
{
public:
    explicit LogCapture(const char* category);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QByteArray joined() const { return lines().join('\n'); }
    static QByteArrayList& lines();

private:
    QtMessageHandler m_previous;
};
