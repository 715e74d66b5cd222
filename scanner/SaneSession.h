#pragma once

#include "Scanner.h"

#include <sane/sane.h>

// One program's use of SANE: the sources are SANE's devices, the properties
// become the device's mode, resolution, scan area and source options, and
// with the feeder every sheet is scanned until the feeder is empty. The
// calls block; only the scan worker (lumascan) makes one.
class SaneSession
{
public:
    SaneSession();
    ~SaneSession();
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;

    SourceList sources();
    // Opens the device the properties name (the first one when none);
    // false when it cannot be opened.
    bool open(const ScannerProperties& properties);
    // Each page goes to the receiver, which answers whether to go on.
    Scanner::AcquireResult acquire(const Scanner::ImageReceiver& receiver);
    // Ends the scan under way and closes the device; harmless when none is open.
    void close();

private:
    bool m_initialised = false;
    SANE_Handle m_handle = nullptr;
    bool m_feeder = false;
};
