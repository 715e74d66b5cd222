#pragma once

#include "Scanner.h"

#include <QObject>
#include <thread>

// The scanner's sources as last listed. Listing asks every backend that the
// system's scanner configuration names, which takes seconds on a
// workstation, so it runs on a worker thread: once when this object is
// made, and again only when the user asks for the sources (Select Source)
// or scans. Everything else (command enabling, page changes) is answered
// from the last list.
class ScannerSources : public QObject
{
    Q_OBJECT
public:
    explicit ScannerSources(Scanner& scanner, QObject* parent = nullptr);
    // Waits for a listing under way: the scanner must outlive it.
    ~ScannerSources() override;

    // The last listing found a source; false until the first one ends.
    bool isAvailable() const { return !m_list.names.isEmpty(); }

    // Lists the sources again (or waits for the listing under way) while the
    // windows keep painting; user input waits until it is done. Returns the
    // new list.
    const SourceList& refresh();

signals:
    // A listing ended; list() holds what it found.
    void listed();

private:
    bool isListing() const { return m_worker.joinable(); }
    void startListing();
    void takeList(const SourceList& list);

    Scanner& m_scanner;
    SourceList m_list;
    std::thread m_worker;
};
