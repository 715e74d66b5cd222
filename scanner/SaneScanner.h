#pragma once

#include "Scanner.h"

#include <ProcessRunner.h>

#include <mutex>
#include <optional>

// The scanner through SANE. The backends run in the scan worker (lumascan,
// beside this program), never in this process: SANE backends run reader
// threads that they cancel asynchronously, and a thread that dies that way
// inside the C library can leave this program's threads waiting forever.
// The worker starts with the first call and again after it has ended; its
// sources are SANE's devices, and with the feeder every sheet is scanned
// until the feeder is empty.
class SaneScanner : public Scanner
{
public:
    SaneScanner();
    ~SaneScanner() override;
    SaneScanner(const SaneScanner&) = delete;
    SaneScanner& operator=(const SaneScanner&) = delete;

    SourceList sources() override;
    bool hasDriverInterface() const override { return false; }
    bool setProperties(const ScannerProperties& properties) override;
    AcquireResult acquire(bool showDriverInterface, const ImageReceiver& receiver) override;
    void closeSession() override;

private:
    // Sends a request, starting the worker when none runs; false when the
    // worker cannot be started or has gone.
    bool send(const QByteArray& request);
    // The worker's next message; nothing (and the worker ended) when it has gone.
    std::optional<QByteArray> receive();
    void endWorker();

    std::mutex m_mutex; // one exchange with the worker at a time
    ProcessRunner m_runner;
    qint64 m_worker = 0;
    int m_channel = -1;
    bool m_open = false; // the worker holds an open device
};
