/*
 * Drives a scanner through a separate worker process over a message channel. Exchanges run under
 * one mutex: send starts the worker when there is no channel, receive waits for its answer, and a
 * failure in either ends the worker, so the next request begins with a fresh one. A device must
 * have been opened by setProperties before acquire scans. These two wait on a helper thread while
 * the calling thread keeps its windows painting.
 */
#include "SaneScanner.h"

#include "ScanWorkerProtocol.h"

#include <Folders.h>
#include <MessageSocket.h>

#include <QEventLoop>
#include <QMetaObject>
#include <functional>
#include <sane/sane.h>
#include <thread>
#include <unistd.h>

namespace {

using ScanWorkerProtocol::Request;
using ScanWorkerProtocol::Sent;

// How long the worker may take to close its device and end before it is stopped.
constexpr int kWorkerEndMs = 5000;

QByteArray request(Request kind, const std::function<void(QDataStream&)>& write = {})
{
    return ScanWorkerProtocol::compose([&](QDataStream& out) {
        out << quint8(kind);
        if (write)
            write(out);
    });
}

using Reply = ScanWorkerProtocol::Fields;

// Runs work on a worker thread while this thread's windows keep painting;
// user input waits until it is done.
template <typename Work>
auto whilePainting(Work work) -> decltype(work())
{
    QEventLoop loop;
    std::optional<decltype(work())> result;
    std::thread worker([&] {
        result = work();
        // The quit is posted, not called: when the work ends before exec has started, the event
        // waits in the queue and still ends the loop.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // After the join the thread's write to result is visible here, and nothing refers to the
    // locals any more.
    worker.join();
    return *result;
}

} // namespace

SaneScanner::SaneScanner() = default;

SaneScanner::~SaneScanner()
{
    // This must come before the lock: closeSession takes the same mutex, which is not recursive.
    closeSession();
    std::lock_guard lock(m_mutex);
    if (m_channel < 0)
        return;
    // A closed channel tells the worker to end.
    ::close(m_channel);
    m_channel = -1;
    if (!m_runner.waitForFinished(m_worker, kWorkerEndMs))
        m_runner.terminate(m_worker);
}

// Callers hold m_mutex, here and in receive.
bool SaneScanner::send(const QByteArray& message)
{
    if (m_channel < 0) {
        // A new worker holds no device, whatever the last one had open.
        m_open = false;
        const QString program = Folders::suiteProgram(QString::fromLatin1(ScanWorkerProtocol::kProgramName));
        m_worker = m_runner.startConnected({program}, &m_channel).pid;
        if (m_channel < 0)
            return false;
    }
    if (MessageSocket::send(m_channel, message))
        return true;
    // The request is not repeated on a new worker, because the device the old one had open went
    // with it.
    endWorker();
    return false;
}

std::optional<QByteArray> SaneScanner::receive()
{
    std::optional<QByteArray> message = MessageSocket::receive(m_channel);
    if (!message)
        endWorker();
    return message;
}

void SaneScanner::endWorker()
{
    ::close(m_channel);
    m_channel = -1;
    m_open = false;
    m_runner.terminate(m_worker);
}

SourceList SaneScanner::sources()
{
    std::lock_guard lock(m_mutex);
    SourceList list;
    // This result stands until a reply has been read in full, so a lost worker or a broken reply
    // reports an I/O error.
    list.result = SANE_STATUS_IO_ERROR;
    if (!send(request(Request::List)))
        return list;
    const std::optional<QByteArray> bytes = receive();
    if (!bytes)
        return list;
    Reply reply(*bytes);
    qint32 result = 0;
    QStringList names;
    reply.in >> result >> names;
    if (reply.ok()) {
        list.result = result;
        list.names = names;
    }
    return list;
}

bool SaneScanner::setProperties(const ScannerProperties& properties)
{
    closeSession();
    // Opening a network device can take seconds: it is waited for on a worker.
    return whilePainting([&] {
        std::lock_guard lock(m_mutex);
        if (!send(request(Request::Open, [&](QDataStream& out) { out << properties; })))
            return false;
        const std::optional<QByteArray> bytes = receive();
        if (!bytes)
            return false;
        Reply reply(*bytes);
        bool opened = false;
        reply.in >> opened;
        m_open = reply.ok() && opened;
        return m_open;
    });
}

Scanner::AcquireResult SaneScanner::acquire(bool, const ImageReceiver& receiver)
{
    if (!m_open)
        return AcquireResult::Failed;
    // The pages are waited for on a worker; each one is handed to the
    // receiver on this thread.
    QObject context;
    return whilePainting([&] {
        // The lock is held to the end of the scan, receiver calls included. The receiver must
        // therefore not call back into this scanner: it would wait for a mutex that is released
        // only after it returns.
        std::lock_guard lock(m_mutex);
        if (!send(request(Request::Acquire)))
            return AcquireResult::Failed;
        for (;;) {
            const std::optional<QByteArray> bytes = receive();
            if (!bytes)
                return AcquireResult::Failed;
            Reply reply(*bytes);
            quint8 kind = 0;
            reply.in >> kind;
            if (kind == quint8(Sent::End)) {
                qint32 result = -1;
                reply.in >> result;
                switch (AcquireResult(result)) {
                case AcquireResult::Done: return AcquireResult::Done;
                case AcquireResult::UserEnded: return AcquireResult::UserEnded;
                default: return AcquireResult::Failed;
                }
            }
            const QImage page = readScannedPage(reply.in);
            if (kind != quint8(Sent::Page) || page.isNull()) {
                endWorker(); // it speaks no language of ours
                return AcquireResult::Failed;
            }
            bool goOn = false;
            // The context object lives on the calling thread, so the loop in whilePainting runs
            // the receiver there. Blocking keeps page and goOn valid and has the answer ready for
            // the next message.
            QMetaObject::invokeMethod(&context, [&] { goOn = receiver(page); }, Qt::BlockingQueuedConnection);
            // After a false answer the loop still reads on, until the worker reports the end.
            if (!send(request(Request::GoOn, [&](QDataStream& out) { out << goOn; })))
                return AcquireResult::Failed;
        }
    });
}

void SaneScanner::closeSession()
{
    std::lock_guard lock(m_mutex);
    if (!m_open)
        return;
    m_open = false;
    // The answer is read though nothing in it is used; left in the channel, it would be taken for
    // the reply to the next request.
    if (send(request(Request::Close)))
        receive();
}
