#pragma once

#include "Scanner.h"

#include <sane/sane.h>

// The scanner through SANE: the sources are SANE's devices, the properties
// become the device's mode, resolution, scan area and source options, and
// with the feeder every sheet is scanned until the feeder is empty.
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
    bool m_initialised = false;
    SANE_Handle m_handle = nullptr;
    bool m_feeder = false;
};
