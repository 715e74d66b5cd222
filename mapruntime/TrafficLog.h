#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// The record of every map command received and every map event sent: one
// file per process, log/halvanex<pid>.log under the start-in folder,
// created readable by its owner only. Lines go in only while the switch is
// on; each line opens and closes the file.
class TrafficLog
{
public:
    enum Direction { In = 0, Out = 1 };

    // logging, when given, is the switch (the application's setting);
    // otherwise SetEnabled sets it.
    TrafficLog(QString startFolder, qint64 pid, std::function<bool()> logging = {});

    void SetEnabled(bool on) { m_enabled = on; }
    bool IsEnabled() const { return m_logging ? m_logging() : m_enabled; }
    QString FilePath() const;

    // "I" or "O", local year, month, day, hour, minute, object ID, code,
    // data, LF.
    static QByteArray FormatLine(int direction, const QDateTime& when, int objectId, int code,
                                 const QByteArray& data);
    void LogTraffic(int direction, int code, int objectId, const QByteArray& data);

private:
    QString m_folder;
    qint64 m_pid;
    bool m_enabled = false;
    std::function<bool()> m_logging;
};
