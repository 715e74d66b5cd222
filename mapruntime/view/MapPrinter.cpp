#include "MapPrinter.h"

#include "LvEditView.h"
#include "MapPageScaling.h"

#include <MessageBox.h>

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString kPrinterNotStarted = QStringLiteral("The map could not be printed: the printer did not start.");
const QString kPageRefused = QStringLiteral("The map could not be printed: the printer did not take the next page.");
const QString kJobNotEnded =
    QStringLiteral("The host did not end its print job in time. The job was ended with the pages printed so far.");

} // namespace

MapPrinter::MapPrinter(CLvEditView& view) : m_view(view)
{
    m_guard.setSingleShot(true);
    m_guard.setInterval(kDefaultJobTimeout);
    connect(&m_guard, &QTimer::timeout, this, &MapPrinter::onJobTimeout);
}

MapPrinter::~MapPrinter()
{
    if (IsJobOpen())
        EndPrintJob();
}

bool MapPrinter::preparePrinting(QPrinter& printer)
{
    printer.setDocName(m_view.PrintDocumentName());
    QPrintDialog dialog(&printer, &m_view);
    return dialog.exec() == QDialog::Accepted;
}

void MapPrinter::drawPage(QPainter& painter, QPrinter& printer)
{
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const MapPageMapping mapping = MapPageScaling(m_view.PrintGeometry(), page);
    painter.save();
    painter.setWindow(QRect(mapping.origin, mapping.window));
    painter.setViewport(QRect(QPoint(0, 0), mapping.viewport));
    m_view.PrintMap(painter);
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
    m_printer = std::move(printer);
    m_disabledWindow = m_view.window();
    m_disabledWindow->setEnabled(false);
    m_guard.start();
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
    m_view.RepaintNow();
    const bool ownJob = !IsJobOpen() && StartPrintJob(0);
    if (!IsJobOpen())
        return;
    const bool first = !m_painter;
    if (!nextPage()) {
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
    m_disabledWindow = nullptr;
    if (m_painter && m_painter->isActive())
        m_painter->end();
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
