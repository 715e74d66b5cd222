#pragma once

#include <QByteArray>
#include <functional>

class RawPrinter;

// Pass-through printing: the host's bytes between DC2 (or CAN) and DC4 go
// to the workstation printer unchanged as one raw job, however many reads
// they arrive in. A quote byte (NAK by default) makes the next byte literal,
// so that the host can print DC4 and the quote byte themselves.
//
// The host-data processor calls FeedPending when DC2 or CAN heads its
// pending input. The lead byte stays at the head while the job runs, so the
// next received text comes here again; the call takes what it can after the
// lead (a quote byte at the very end waits for the byte it quotes) and, at
// the closing DC4, the lead too. With only the lead left nothing changes
// and the processor's byte loop ends until more text arrives.
class SlavePrintCapture
{
public:
    static constexpr unsigned char DC2 = 0x12;
    static constexpr unsigned char CAN = 0x18;
    static constexpr unsigned char DC4 = 0x14;
    static constexpr const char* DocumentName = "Brindlepax Slave Print Job";
    static constexpr const char* PaneText = "AUX";

    struct Settings
    {
        QByteArray printer = "PRN";      // "PrinterPort"
        unsigned char quoteChar = 21;    // "SlaveQuoteChar"
        bool disabled = false;           // "DisableWSPrint"
        bool printerChosen = true;       // "Slave Selected"
    };

    struct Step
    {
        int taken = 0;         // bytes after the lead byte taken (with the closing DC4)
        bool jobEnded = false; // the lead byte goes as well
        // The mode pane text to show now ("AUX" at the start of a job, the
        // saved text at its end); null when it stays.
        QByteArray paneText;
    };

    // The printer is the caller's and must outlive the capture.
    explicit SlavePrintCapture(RawPrinter& printer);
    ~SlavePrintCapture();

    // Runs before the first job while "Slave Selected" is 0 (the printer
    // choice; it may update the settings the next call passes).
    std::function<void()> selectPrinter;

    // data starts with the lead byte (DC2 or CAN).
    Step Feed(const char* data, int size, const Settings& settings,
              const QByteArray& currentPaneText);
    // Feed on the processor's buffer, removing what was taken; returns the
    // number of bytes removed and updates the mode pane text.
    int FeedPending(QByteArray& pending, const Settings& settings, QByteArray& modePaneText);

    bool isOpen() const { return m_open; }
    bool printFailed() const { return m_failed; }
    // Drops an open job (session reset): nothing more of it prints.
    void Reset();

private:
    void OpenJob(const Settings& settings);
    void CloseJob();

    RawPrinter& m_printer;
    QByteArray m_savedPaneText;
    bool m_open = false;
    bool m_printing = false; // the spooler has an open job
    bool m_failed = false;
    bool m_choosing = false;
    bool m_paneShown = false;
};
