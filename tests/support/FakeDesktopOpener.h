#pragma once

#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// An "xdg-open" of our own first on PATH, so that links the programs open
// are recorded instead of reaching a browser. Each call appends its
// arguments, one a line.
class FakeDesktopOpener
{
public:
    FakeDesktopOpener() : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + RecordPath().toLocal8Bit() + "\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_path);
    }
    ~FakeDesktopOpener() { qputenv("PATH", m_path); }

    // The links opened so far.
    QByteArrayList opened() const
    {
        QFile record(RecordPath());
        if (!record.open(QIODevice::ReadOnly))
            return {};
        QByteArrayList lines = record.readAll().split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }
    // Waits until the link was opened (the opener runs on its own).
    bool waitFor(const QByteArray& link, int timeoutMs = 5000) const
    {
        return QTest::qWaitFor([&] { return opened().contains(link); }, timeoutMs);
    }

private:
    QString RecordPath() const { return m_dir.filePath(QStringLiteral("opened")); }

    QTemporaryDir m_dir;
    QByteArray m_path;
};
