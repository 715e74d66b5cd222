/*
 * Runs file and text editing requests as modal Qt dialogs and turns their results into answers.
 * Each dialog lives for one call only. The parent is held in a QPointer, so a destroyed parent
 * reads as null.
 */
#include "QtHostDialogs.h"

#include "QuickEditDlg.h"

#include <Cp1252.h>

#include <QFileDialog>

FileSelection::Answer QtHostDialogs::runFileDialog(const FileSelection::Request& request)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(request.saveAs ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.saveAs ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
    if (request.saveAs)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The last two bytes of the filter text are cut off, so it must hold at least two: "Charts||"
    // with *.txt and *.csv becomes "Charts (*.txt *.csv)".
    if (!request.patterns.isEmpty())
        dialog.setNameFilter(QString::fromLocal8Bit(request.filterText.chopped(2)) + QStringLiteral(" (")
                             + request.patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    // Only the first of several extensions can become the suffix: "txt|csv" gives "txt".
    const QByteArray firstExtension = request.defaultExtension.split('|').front();
    if (!firstExtension.isEmpty() && firstExtension != "*")
        dialog.setDefaultSuffix(QString::fromLocal8Bit(firstExtension));
    FileSelection::Answer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.outcome = FileSelection::Answer::Chosen;
    answer.paths = dialog.selectedFiles();
    return answer;
}

TextEditorAnswer QtHostDialogs::runTextEditor(const TextEditorRequest& request)
{
    CQuickEditDlg dialog(m_parent);
    dialog.title = request.title;
    dialog.setWindowTitle(FromCp1252(request.title));
    dialog.text = request.text;
    dialog.maxRows = request.maxRows;
    dialog.maxColumns = request.maxColumns;
    const int result = dialog.exec();
    // Accepted becomes 1 and Rejected, which Qt defines as 0, becomes 2; other codes pass
    // unchanged. The text is returned in each case.
    return {result == QDialog::Accepted ? 1 : result == QDialog::Rejected ? 2 : result, dialog.text};
}
