/*
 * Accepts connections in its own thread and passes the raw descriptors to workers that live in
 * threads of their own. The constructor starts the threads, Open readies each worker's database
 * and belongs before Listen, and incomingConnection deals the connections out in turn. The workers
 * share m_open, the count per address, by reference, so the destructor ends their threads before
 * that member goes.
 */
#include "MapServer.h"

#include "AcceptedSockets.h"
#include "ConnectionWorker.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

MapServer::MapServer(QString dbPath, RequestHandler::Options options, int workers, ServingLimits limits,
                     QObject* parent)
    : QTcpServer(parent), m_dbPath(std::move(dbPath)), m_open(limits.perAddress)
{
    // Out of descriptors the listener pauses: it takes connections again
    // soon, as idle ones go, rather than locking everybody out for good.
    connect(this, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        qWarning("mapserver: cannot accept a connection: %s", qPrintable(errorString()));
        QTimer::singleShot(200, this, &QTcpServer::resumeAccepting);
    });
    // At least one worker, or the modulo in incomingConnection would divide by zero.
    for (int i = 0; i < qMax(1, workers); ++i) {
        auto* thread = new QThread;
        auto* worker = new ConnectionWorker(m_dbPath, options, limits, m_open);
        worker->moveToThread(thread);
        connect(thread, &QThread::finished, worker, &QObject::deleteLater);
        thread->start();
        m_threads.push_back(thread);
        m_workers.push_back(worker);
    }
}

MapServer::~MapServer()
{
    close();
    for (QThread* thread : m_threads) {
        thread->quit();
        thread->wait();
        delete thread;
    }
}

bool MapServer::Open(QString* error)
{
    for (ConnectionWorker* worker : m_workers) {
        bool ok = false;
        // The call blocks until the worker's thread has run Open, which keeps the captured
        // references valid; made from that same thread it would deadlock.
        QMetaObject::invokeMethod(worker, [&] { ok = worker->Open(error); },
                                  Qt::BlockingQueuedConnection);
        if (!ok)
            return false;
    }
    return true;
}

void MapServer::incomingConnection(qintptr descriptor)
{
    const QHostAddress peer = AcceptedSockets::PeerAddress(descriptor);
    if (!m_open.TryAdd(peer)) {
        const QByteArray refusal = "\x01" "Too many connections from " + peer.toString().toLatin1() + '\n';
        AcceptedSockets::Refuse(descriptor, refusal);
        qWarning("mapserver: refused a connection from %s: it has too many", qPrintable(peer.toString()));
        return;
    }
    // With three workers the turns go 0, 1, 2, 0. The lambda copies its values because it runs
    // later, in the worker's thread.
    ConnectionWorker* worker = m_workers[m_next++ % m_workers.size()];
    QMetaObject::invokeMethod(worker, [worker, descriptor, peer] { worker->Adopt(descriptor, peer); });
}
