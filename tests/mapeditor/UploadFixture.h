#pragma once

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "EditorServerLink.h"
#include "MapServerPeers.h"
#include "MessageBox.h"

inline QByteArray Le32(int v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i) & 0xFF);
    return b;
}

inline const QByteArray kHello = QByteArray("Version\n1\n") + "GetVersion\nunknown\n";

// The version handshake of a server of the given protocol version.
inline QList<ScriptStep> Handshake(int version)
{
    return {ExpectOf(kHello), Reply(QByteArray(1, '\0') + Le32(version) + QByteArray(5, '\0'))};
}

inline QList<ScriptStep> Then(QList<ScriptStep> a, const QList<ScriptStep>& b)
{
    a += b;
    return a;
}

// What the peer's connection got, once it holds at least size bytes (or
// after two seconds): the client returns as soon as its bytes are written.
inline QByteArray GotWhenThere(ScriptedServer& peer, int connection, qsizetype size)
{
    for (int waited = 0; waited < 2000; waited += 10) {
        const QByteArray got = peer.Got().value(connection);
        if (got.size() >= size)
            return got;
        QThread::msleep(10);
    }
    return peer.Got().value(connection);
}

// Collects the boxes shown and answers each with the given button.
class UploadFixture : public ::testing::Test
{
protected:
    QStringList messages;
    int answer = MessageBox::IdYes;
    std::unique_ptr<EditorServerLink> link;

    void SetUp() override
    {
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            messages.append(r.text);
            return r.buttons == MessageBox::Ok ? int(MessageBox::IdOk) : answer;
        });
    }
    void TearDown() override { MessageBox::setResponder(nullptr); }
    void Link(quint16 port, const QByteArray& windowId = "ABC")
    {
        link = std::make_unique<EditorServerLink>("127.0.0.2", port, windowId, 2000);
    }
};
