#pragma once

#include "ConnectionContext.h"
#include "MessageBox.h"
#include "TransportEvent.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

// Records what a transport reports: the events in order, the received bytes
// joined, and the data of each closing event.
struct TransportRecorder
{
    std::vector<unsigned> events;
    QByteArray received;
    std::vector<int> closeCodes;
    // Runs inside the callback after recording (may call the transport).
    std::function<void(unsigned event)> onEvent;

    static void Callback(unsigned event, void* data, void* user)
    {
        auto* self = static_cast<TransportRecorder*>(user);
        self->events.push_back(event);
        if (event == TransportReceived)
            self->received += TransportBytes(data);
        if (event == TransportClosed)
            self->closeCodes.push_back(TransportErrorCode(data));
        if (self->onEvent)
            self->onEvent(event);
    }

    int count(unsigned event) const { return int(std::count(events.begin(), events.end(), event)); }
    bool waitForEvent(unsigned event, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return count(event) > 0; }, timeoutMs);
    }
    bool waitForReceived(const QByteArray& text, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return received.contains(text); }, timeoutMs);
    }
};

// Answers every message box with its first button and keeps the texts.
class MessageBoxCapture
{
public:
    MessageBoxCapture()
    {
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            texts.append(request.text);
            return request.buttons == MessageBox::YesNo || request.buttons == MessageBox::YesNoCancel
                       ? int(MessageBox::IdYes)
                       : int(MessageBox::IdOk);
        });
    }
    ~MessageBoxCapture() { MessageBox::setResponder({}); }
    QStringList texts;
};

// Gives each test the default connection context and restores the one before.
class ContextGuard
{
public:
    ContextGuard() : m_saved(theConnectionContext()) {}
    ~ContextGuard() { theConnectionContext() = m_saved; }

private:
    ConnectionContext m_saved;
};
