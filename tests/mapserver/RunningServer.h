#pragma once

// The mapserver program on 127.0.0.2 and a free port, with a database of its
// own seeded through its store, and clients that talk to it.

#include "ItemStore.h"

#include <QByteArray>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

inline const QHostAddress kServerAddress(QStringLiteral("127.0.0.2"));

class RunningServer
{
public:
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;

    static QString Program() { return QStringLiteral(BP_BINARY_DIR "/bin/mapserver"); }
    QString Db() const { return dir.filePath(QStringLiteral("items.sqlite")); }

    void Put(int type, const QByteArray& name, const QByteArray& data)
    {
        ItemStore store;
        QString error;
        ASSERT_TRUE(store.Open(Db(), &error)) << error.toStdString();
        ASSERT_NE(store.Put(type, name, data), 0);
    }
    // With a descriptor limit, the server may hold no more open files.
    bool Start(const QStringList& extra = {}, int descriptorLimit = 0)
    {
        process.setProcessChannelMode(QProcess::SeparateChannels);
        const QStringList arguments =
            QStringList{QStringLiteral("--db"), Db(), QStringLiteral("--listen"), QStringLiteral("127.0.0.2:0")} + extra;
        if (descriptorLimit > 0)
            process.start(QStringLiteral("/bin/sh"),
                          QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -n %1 && exec \"$0\" \"$@\"").arg(descriptorLimit),
                                      Program()} + arguments);
        else
            process.start(Program(), arguments);
        if (!process.waitForStarted(5000))
            return false;
        while (!process.canReadLine())
            if (!process.waitForReadyRead(5000))
                return false;
        const QByteArray line = process.readLine().trimmed();
        port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        return port != 0;
    }
    // The server's resident memory in kB, from /proc.
    qint64 ResidentKb() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        return -1;
    }
    ~RunningServer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

// A blocking client of the server.
class Client
{
public:
    QTcpSocket socket;

    bool Connect(quint16 port)
    {
        socket.connectToHost(kServerAddress, port);
        return socket.waitForConnected(5000);
    }
    // Exactly count bytes, or fewer when the server closes or is silent.
    QByteArray Read(qint64 count, int timeoutMs = 10000)
    {
        QByteArray got;
        while (got.size() < count) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs))
                break;
            got += socket.read(count - got.size());
        }
        return got;
    }
    // The version of an item: status byte and four bytes.
    std::int32_t Version(const QByteArray& name)
    {
        socket.write("GetVersion\n" + name + '\n');
        const QByteArray reply = Read(5);
        return reply.size() == 5 && reply[0] == 0 ? qFromLittleEndian<std::int32_t>(reply.constData() + 1) : -1;
    }
    // A whole item, or its failure text.
    QByteArray Get(const QByteArray& name)
    {
        socket.write("Get\n" + name + '\n');
        const QByteArray head = Read(1);
        if (head != QByteArray(1, '\0'))
            return head + socket.readLine();
        const QByteArray length = Read(4);
        return length.size() == 4 ? Read(qFromBigEndian<std::uint32_t>(length.constData())) : QByteArray();
    }
};
