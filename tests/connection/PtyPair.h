#pragma once

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// A pseudo terminal: the port under test opens the slave's path, the test
// plays the other end of the line on the master.
class PtyPair
{
public:
    PtyPair()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
        // Raw on the master's side too, so that bytes pass unchanged.
        termios settings {};
        tcgetattr(m_master, &settings);
        cfmakeraw(&settings);
        tcsetattr(m_master, TCSANOW, &settings);
    }
    ~PtyPair()
    {
        if (m_slave >= 0)
            close(m_slave);
        closeMaster();
    }

    // Hangs the line up, as an unplugged device would.
    void closeMaster()
    {
        if (m_master >= 0)
            close(m_master);
        m_master = -1;
    }

    bool ok() const { return !m_slavePath.isEmpty(); }
    int masterFd() const { return m_master; }
    QByteArray slavePath() const { return m_slavePath.toLocal8Bit(); }

    void write(const QByteArray& bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
    }
    // What the port wrote, waiting up to timeoutMs for count bytes.
    QByteArray read(qsizetype count, int timeoutMs = 5000)
    {
        QByteArray out;
        while (out.size() < count) {
            pollfd in {m_master, POLLIN, 0};
            if (poll(&in, 1, timeoutMs) <= 0)
                break;
            char buffer[1024];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, n);
        }
        return out;
    }

    // Keeps a descriptor of the slave, opened before the port under test
    // takes the line for itself, to read the line settings the port set.
    bool watchLineSettings()
    {
        m_slave = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        return m_slave >= 0;
    }
    termios lineSettings() const
    {
        termios settings {};
        tcgetattr(m_slave, &settings);
        return settings;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};
