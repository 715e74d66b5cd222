/*
 * Takes print jobs out of a byte stream and sends them to a raw printer. A block starts with DC2
 * or CAN, and its data runs until an unquoted DC4. A job may span many Feed calls, so its state is
 * kept between them. When printing is disabled or has failed, the data is still consumed, so it
 * does not remain in the stream.
 */
#include "SlavePrintCapture.h"

#include "Printing.h"

SlavePrintCapture::SlavePrintCapture(RawPrinter& printer) : m_printer(printer) {}

SlavePrintCapture::~SlavePrintCapture()
{
    Reset();
}

void SlavePrintCapture::Reset()
{
    if (m_printing)
        m_printer.abortJob();
    m_open = m_printing = m_failed = m_paneShown = false;
}

void SlavePrintCapture::OpenJob(const Settings& settings)
{
    m_open = true;
    if (m_failed || settings.disabled)
        return;
    m_printing = m_printer.startJob(settings.printer, DocumentName);
    m_failed = !m_printing;
}

// A job whose write failed is aborted, not ended. Clearing m_failed lets the next job try the
// printer again.
void SlavePrintCapture::CloseJob()
{
    if (m_printing && !m_failed)
        m_printer.endJob();
    else if (m_printing)
        m_printer.abortJob();
    m_open = m_printing = m_failed = false;
}

SlavePrintCapture::Step SlavePrintCapture::Feed(const char* data, int size,
                                                const Settings& settings,
                                                const QByteArray& currentPaneText)
{
    Step step;
    if (size < 1 || (uchar(data[0]) != DC2 && uchar(data[0]) != CAN))
        return step;
    if (!m_open) {
        // m_choosing keeps a Feed entered from within selectPrinter from asking again.
        if (!settings.disabled && !settings.printerChosen && !m_choosing && selectPrinter) {
            m_choosing = true;
            selectPrinter();
            m_choosing = false;
        }
        if (!settings.disabled) {
            m_savedPaneText = currentPaneText;
            m_paneShown = true;
            step.paneText = PaneText;
        }
        OpenJob(settings);
    }

    QByteArray collected;
    collected.reserve(size - 1);
    int i = 1;
    bool ended = false;
    while (i < size) {
        const uchar b = uchar(data[i]);
        if (b == DC4) {
            ++i;
            ended = true;
            break;
        }
        if (b == settings.quoteChar) {
            // i stays on the quote byte, so it is left pending and read again with its partner.
            if (i + 1 >= size)
                break; // waits for the byte it quotes
            collected += data[i + 1];
            i += 2;
            continue;
        }
        collected += char(b);
        ++i;
    }
    if (!collected.isEmpty() && m_printing && !m_failed && !settings.disabled
        && !m_printer.write(collected)) {
        // The rest of the job is consumed and discarded.
        m_failed = true;
    }
    // The first byte is not counted. DC2 A DC4 gives 2, and FeedPending then removes the DC2 as
    // well and returns 3. Without the DC4 the DC2 stays in front, so that bytes appended later
    // still belong to the job.
    step.taken = i - 1;
    if (ended) {
        CloseJob();
        if (m_paneShown)
            step.paneText = m_savedPaneText;
        m_paneShown = false;
        step.jobEnded = true;
    }
    return step;
}

int SlavePrintCapture::FeedPending(QByteArray& pending, const Settings& settings,
                                   QByteArray& modePaneText)
{
    const Step step = Feed(pending.constData(), int(pending.size()), settings, modePaneText);
    pending.remove(1, step.taken);
    if (step.jobEnded)
        pending.remove(0, 1);
    if (!step.paneText.isNull())
        modePaneText = step.paneText;
    return step.taken + (step.jobEnded ? 1 : 0);
}
