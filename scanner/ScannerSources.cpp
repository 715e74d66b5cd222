/*
 * Lists the scanner's sources on a thread and hands the result back through the event loop, so
 * m_list changes only on this object's own thread.
 */
#include "ScannerSources.h"

#include <QEventLoop>
#include <QMetaObject>

ScannerSources::ScannerSources(Scanner& scanner, QObject* parent) : QObject(parent), m_scanner(scanner)
{
    startListing();
}

ScannerSources::~ScannerSources()
{
    if (m_worker.joinable())
        m_worker.join();
}

void ScannerSources::startListing()
{
    // A finished thread stays joinable until takeList joins it, so this test also covers a result
    // still waiting in the queue.
    if (m_worker.joinable())
        return;
    m_worker = std::thread([this] {
        const SourceList list = m_scanner.sources();
        QMetaObject::invokeMethod(this, [this, list] { takeList(list); }, Qt::QueuedConnection);
    });
}

void ScannerSources::takeList(const SourceList& list)
{
    m_worker.join();
    m_list = list;
    emit listed();
}

const SourceList& ScannerSources::refresh()
{
    if (!isListing())
        startListing();
    QEventLoop loop;
    connect(this, &ScannerSources::listed, &loop, &QEventLoop::quit);
    while (isListing())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_list;
}
