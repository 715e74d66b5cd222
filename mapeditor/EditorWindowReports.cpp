// The editor window's description report and printing.
#include "EditorWindow.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "DescriptionReport.h"
#include "MapPrinting.h"
#include "EditView.h"
#include "MessageBox.h"
#include "PostScriptWriter.h"
#include "Printing.h"
#include "ProcessRunner.h"
#include "SystemSettings.h"

// Writes the description report and opens it in a text viewer, and prints the map or previews it.
// Printing shares one printer object, so what the print or page setup dialog chose holds for later
// printing and previews. PDF files and the preview are drawn with a painter, while a real printer
// receives a PostScript program.
void EditorWindow::OnCreateDescriptionReport()
{
    QString path;
    if (!WriteDescriptionReport(m_document, m_name, QDir::currentPath(), &path)) {
        MessageBox::show(QString::fromLatin1(kReportNotWritten), MessageBox::Ok,
                         MessageBox::Warning, this);
        return;
    }
    // The text viewer is not waited for; one that cannot start is not
    // reported.
    if (!m_programs)
        m_programs = new ProcessRunner(this);
    m_programs->start({QString::fromLocal8Bit(SystemSettings::value("TextEditor", "xdg-open")), path});
}

// Made on first use, with the whole sheet as drawing area to match the full page rectangle used
// for the layout.
QPrinter& EditorWindow::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setFullPage(true);
        m_printer->setDocName(QString::fromLocal8Bit(m_name));
    }
    return *m_printer;
}

bool EditorWindow::OnPrint()
{
    QPrinter& device = printer();
    device.setDocName(QString::fromLocal8Bit(m_name.isEmpty() ? QByteArray("Untitled") : m_name));
    // A file chosen in the print dialog gets the page drawn into it.
    if (device.outputFormat() == QPrinter::PdfFormat && !device.outputFileName().isEmpty()) {
        QPainter painter;
        if (!painter.begin(&device)) {
            MessageBox::show(tr("The map could not be printed."), MessageBox::Ok, MessageBox::Error, this);
            return false;
        }
        paintPage(painter, device);
        return painter.end();
    }
    // A printer gets the map's PostScript on the page of its paper, as many
    // times as copies were asked for; without one the PostScript printer of
    // the options.
    const QByteArray target =
        device.outputFormat() == QPrinter::NativeFormat ? device.printerName().toLocal8Bit() : m_psPrinter;
    // The size is in points of 1/72 inch, the default unit of PostScript; an A4 sheet is 595 by
    // 842.
    const QSize page = device.pageLayout().fullRectPoints().size();
    const QByteArray program = WriteMapPostScript(m_document, m_name, m_view->viewport()->size(), page);
    RawPrinter& raw = theRawPrinter();
    const int copies = std::max(1, device.copyCount());
    for (int copy = 0; copy < copies; ++copy) {
        // Each copy is a job of its own carrying the same program, so three copies make three
        // jobs. The first step that fails skips the rest and ends the loop; copies sent before it
        // are not taken back.
        if (!raw.startJob(target, m_name.isEmpty() ? QByteArray("Untitled") : m_name) ||
            !raw.write(program) || !raw.endJob()) {
            raw.abortJob();
            MessageBox::show(raw.lastError(), MessageBox::Ok, MessageBox::Error, this);
            return false;
        }
    }
    return true;
}

void EditorWindow::OnFilePrint()
{
    QPrintDialog dialog(&printer(), this);
    dialog.setWindowTitle(tr("Print"));
    // The result can be dropped because OnPrint() has already shown a failure.
    if (dialog.exec() == QDialog::Accepted)
        OnPrint();
}

void EditorWindow::OnFilePrintPreview()
{
    QPrintPreviewDialog preview(&printer(), this);
    // The dialog asks again whenever its pages need redrawing, so the page is painted on the
    // device it passes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* device) {
        QPainter painter(device);
        paintPage(painter, *device);
    });
    preview.exec();
}

void EditorWindow::OnFilePrintSetup()
{
    QPageSetupDialog setup(&printer(), this);
    setup.exec();
}

void EditorWindow::paintPage(QPainter& painter, QPrinter& device)
{
    const QSizeF page = device.pageLayout().fullRectPoints().size();
    // The last argument is device dots per point: at 1200 dpi it is about 16.7, which makes the
    // 595 points of an A4 width about 9917 dots.
    PaintMapPage(painter, m_document, m_view->viewport()->size(), page, device.resolution() / 72.0);
}
