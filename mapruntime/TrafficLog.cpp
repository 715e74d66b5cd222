/*
 * Appends one formatted line per map command or event to a file named after the process.
 * LogTraffic checks the switch, makes the folder, and opens and closes the file around each write,
 * so no descriptor stays open between lines.
 */
#include "TrafficLog.h"

#include <QDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TrafficLog::TrafficLog(QString startFolder, qint64 pid, std::function<bool()> logging)
    : m_folder(std::move(startFolder)), m_pid(pid), m_logging(std::move(logging))
{
}

QString TrafficLog::FilePath() const
{
    return QDir(m_folder).filePath(QStringLiteral("log/halvanex%1.log").arg(m_pid));
}

QByteArray TrafficLog::FormatLine(int direction, const QDateTime& when, int objectId, int code,
                                  const QByteArray& data)
{
    const QDate d = when.date();
    const QTime t = when.time();
    char buf[64];
    // The number fields are zero-padded to fixed widths: object 12 with code 3 ends the prefix as
    // "0001200003".
    std::snprintf(buf, sizeof buf, "%s%04d%02d%02d%02d%02d%05d%05d", direction == In ? "I" : "O",
                  d.year(), d.month(), d.day(), t.hour(), t.minute(), objectId, code);
    return buf + data + '\n';
}

// The code comes before the object ID here, while FormatLine takes them the other way round.
void TrafficLog::LogTraffic(int direction, int code, int objectId, const QByteArray& data)
{
    if (!IsEnabled())
        return;
    // An existing folder makes mkdir fail, which does no harm; a folder that could not be made
    // shows when the open fails.
    const QByteArray folder = QDir(m_folder).filePath(QStringLiteral("log")).toLocal8Bit();
    ::mkdir(folder.constData(), 0700);
    const QByteArray path = FilePath().toLocal8Bit();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // the line is lost, as a log that cannot be opened is not reported
    const QByteArray line = FormatLine(direction, QDateTime::currentDateTime(), objectId, code, data);
    const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    (void)written;
    ::close(fd);
}
