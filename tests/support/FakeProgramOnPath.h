#pragma once

#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A program of that name of our own first on PATH, e.g. "xdg-open", so
// that links the programs open are recorded instead of reaching a browser.
// Each run appends its arguments, one a line.
class FakeProgramOnPath
{
public:
    explicit FakeProgramOnPath(const char* name = "xdg-open") : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QString::fromLatin1(name)));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + RecordPath().toLocal8Bit() + "\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_path);
    }
    ~FakeProgramOnPath() { qputenv("PATH", m_path); }

    // The arguments of every run so far.
    QByteArrayList arguments() const
    {
        QFile record(RecordPath());
        if (!record.open(QIODevice::ReadOnly))
            return {};
        QByteArrayList lines = record.readAll().split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }
    // Waits until a run had that argument (the program runs on its own).
    bool waitFor(const QByteArray& link, int timeoutMs = 5000) const
    {
        return QTest::qWaitFor([&] { return arguments().contains(link); }, timeoutMs);
    }

private:
    QString RecordPath() const { return m_dir.filePath(QStringLiteral("opened")); }

    QTemporaryDir m_dir;
    QByteArray m_path;
};
