// The editor window's description report and printing.
#include "EditorWindow.h"

#include <QDir>

#include "DescriptionReport.h"
#include "EditView.h"
#include "MessageBox.h"
#include "PostScriptWriter.h"
#include "Printing.h"
#include "ProcessRunner.h"
#include "SystemSettings.h"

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

bool EditorWindow::OnPrint()
{
    const QByteArray program =
        WriteMapPostScript(m_document, m_name, m_view->viewport()->size());
    RawPrinter& printer = theRawPrinter();
    if (!printer.startJob(m_psPrinter, m_name.isEmpty() ? QByteArray("Untitled") : m_name) ||
        !printer.write(program) || !printer.endJob()) {
        printer.abortJob();
        MessageBox::show(printer.lastError(), MessageBox::Ok, MessageBox::Error, this);
        return false;
    }
    return true;
}
