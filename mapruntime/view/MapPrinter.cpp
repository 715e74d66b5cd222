/*
 * Draws the document's objects through a QPainter scaled to the page, for the user's print and for
 * host jobs. A host job lives in m_printer from the accepted dialog until EndPrintJob; its painter
 * appears only with the first page and is kept for the following ones. The guard timer calls
 * EndPrintJob too, so every way out of a job enables the window again.
 */
#include "MapPrinter.h"

#include "MapPageScaling.h"

#include <Cp1252.h>
#include <LvEditDoc.h>
#include <LvObject.h>
#include <MessageBox.h>
#include <Monitors.h>

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>

namespace {

const QString kPrinterNotStarted = QStringLiteral("The map could not be printed: the printer did not start.");
const QString kPageRefused = QStringLiteral("The map could not be printed: the printer did not take the next page.");
const QString kJobNotEnded =
    QStringLiteral("The host did not end its print job in time. The job was ended with the pages printed so far.");

} // namespace

MapPrinter::MapPrinter(QScrollArea& view, CLvEditDoc& doc, QWidget& canvas)
    : m_view(view), m_doc(doc), m_canvas(canvas)
{
    m_guard.setSingleShot(true);
    connect(&m_guard, &QTimer::timeout, this, &MapPrinter::onJobTimeout);
}

MapPrinter::~MapPrinter()
{
    // Without this, a view closed during a job would leave its window disabled.
    if (IsJobOpen())
        EndPrintJob();
}

MapPrintGeometry MapPrinter::printGeometry() const
{
    MapPrintGeometry g;
    g.scaleMode = m_doc.GetScaleMode();
    g.client = m_view.viewport()->size();
    g.scroll = m_canvas.size();
    g.screen = CMonitor::FromWindow(m_view.window()).GetScreenResolution();
    g.originalResolution = m_doc.GetOriginalResolution();
    g.margins = m_doc.GetHeader().mapRect;
    return g;
}

void MapPrinter::printMap(QPainter& painter)
{
    painter.setFont(m_view.font());
    MapDC dc{painter, true};
    for (const auto& o : m_doc.GetObjects())
        o->PrintTo(dc);
}

bool MapPrinter::preparePrinting(QPrinter& printer)
{
    printer.setDocName(FromCp1252(m_doc.GetPathName()));
    QPrintDialog dialog(&printer, &m_view);
    return dialog.exec() == QDialog::Accepted;
}

void MapPrinter::drawPage(QPainter& painter, QPrinter& printer)
{
    // The printable area in device pixels at the printer's resolution, the unit that setViewport
    // expects.
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const MapPageMapping mapping = MapPageScaling(printGeometry(), page);
    // The painter is shared by all pages of a job, so the scaling must not carry over to the next
    // page.
    painter.save();
    painter.setWindow(QRect(mapping.origin, mapping.window));
    painter.setViewport(QRect(QPoint(0, 0), mapping.viewport));
    printMap(painter);
    painter.restore();
}

bool MapPrinter::StartPrintJob(int flags)
{
    if (IsJobOpen())
        return false;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!preparePrinting(*printer))
        return false;
    if ((flags & 1) && QPrinterInfo(*printer).supportedDuplexModes().contains(QPrinter::DuplexShortSide))
        printer->setDuplex(QPrinter::DuplexShortSide);
    // The member is set only after the dialog is accepted, so a cancelled start leaves no open job
    // behind.
    m_printer = std::move(printer);
    m_disabledWindow = m_view.window();
    m_disabledWindow->setEnabled(false);
    // Started once for the whole job; printing a page does not extend the time.
    m_guard.start(m_doc.GetContext().printJobTimeout);
    return true;
}

bool MapPrinter::nextPage()
{
    if (m_painter)
        return m_printer->newPage();
    // The document starts with its first page, so that a job without pages
    // prints nothing.
    m_painter = std::make_unique<QPainter>();
    return m_painter->begin(m_printer.get());
}

void MapPrinter::PrintPage()
{
    // What is waiting is painted before the page is printed.
    m_canvas.repaint();
    // Without an open job the page opens one, dialog included, and closes it below. If the user
    // cancels, no job is open and nothing is printed.
    const bool ownJob = !IsJobOpen() && StartPrintJob(0);
    if (!IsJobOpen())
        return;
    // Must be read before nextPage, which creates the painter even when the printer then fails to
    // start.
    const bool first = !m_painter;
    if (!nextPage()) {
        // The job ends before the message, so the window is enabled again by the time the user has
        // to answer.
        EndPrintJob();
        MessageBox::show(first ? kPrinterNotStarted : kPageRefused, MessageBox::Ok, MessageBox::Warning, &m_view);
        return;
    }
    drawPage(*m_painter, *m_printer);
    if (ownJob)
        EndPrintJob();
}

void MapPrinter::EndPrintJob()
{
    if (!IsJobOpen())
        return;
    m_guard.stop();
    if (m_disabledWindow)
        m_disabledWindow->setEnabled(true);
    // The QPointer is null if the window was destroyed during the job, hence the check above.
    m_disabledWindow = nullptr;
    if (m_painter && m_painter->isActive())
        m_painter->end();
    // The painter goes before the printer because it draws on it.
    m_painter.reset();
    m_printer.reset();
}

void MapPrinter::onJobTimeout()
{
    if (!IsJobOpen())
        return;
    EndPrintJob();
    MessageBox::show(kJobNotEnded, MessageBox::Ok, MessageBox::Warning, &m_view);
}

void MapPrinter::OnFilePrint()
{
    if (IsJobOpen())
        return;
    // The user's print keeps its printer local: it opens no job, disables no window and needs no
    // guard timer.
    QPrinter printer(QPrinter::HighResolution);
    if (!preparePrinting(printer))
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        MessageBox::show(kPrinterNotStarted, MessageBox::Ok, MessageBox::Warning, &m_view);
        return;
    }
    drawPage(painter, printer);
    painter.end();
}
