// The editor window's backdrop import: from a picture file or a scanner.
#include "EditorWindow.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMenu>

#include "EditView.h"
#include "MessageBox.h"
#include "SaneScanner.h"

// Brings a picture into the map as its backdrop, from a file or from one scanned page, through two
// items added to the menu passed in. Both paths record an undo step first and then hand the
// picture to one setter, which brings document, map header, scroll sizes and title into line. The
// scanner object is made on first need and kept, so the check for sources and the scan itself
// share it.
void EditorWindow::addBackdropImport(QMenu* file)
{
    QMenu* import = file->addMenu(tr("&Import backdrop"));
    command(42943, import->addAction(tr("From &file..."), this, [this] { OnImportBackdropFile(); }));
    QAction* scanned = command(42942, import->addAction(tr("From &scanner..."), this,
                                                        [this] { OnImportBackdropScanner(); }));
    // whether a scanner is there is asked once, when the menu first shows
    connect(import, &QMenu::aboutToShow, scanned, [this, scanned] {
        if (!m_scannerChecked) {
            m_scannerChecked = true;
            m_scannerAvailable = !scanner().sources().names.isEmpty();
        }
        scanned->setEnabled(m_scannerAvailable);
    });
}

void EditorWindow::OnImportBackdropFile()
{
    QFileDialog dialog(this, tr("Import backdrop"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        m_undo.RecordUndo(QStringLiteral("Import Backdrop"));
        MessageBox::show(QStringLiteral("Error loading %1").arg(QDir::toNativeSeparators(path)));
        setBackdrop(QImage());
        return;
    }
    m_undo.RecordUndo(QStringLiteral("Import Backdrop"));
    setBackdrop(image);
}

void EditorWindow::OnImportBackdropScanner()
{
    Scanner& source = scanner();
    ScannerProperties colour;
    colour.pixelType = 2;
    QImage scanned;
    // one page of the first source, in colour, is the backdrop
    source.closeSession();
    // Failed stands when the colour setting is refused and acquire() is not run, so that case also
    // ends in the message below.
    Scanner::AcquireResult result = Scanner::AcquireResult::Failed;
    if (source.setProperties(colour))
        result = source.acquire(false, [&scanned](const QImage& page) {
            scanned = page;
            return false;
        });
    source.closeSession();
    // The page decides, not the result: one that arrived is used however the session ended.
    // Without a page no undo step is recorded, and a user who ended the scan gets no message.
    if (scanned.isNull()) {
        if (result != Scanner::AcquireResult::UserEnded)
            MessageBox::show(tr("No picture came from the scanner."));
        return;
    }
    m_undo.RecordUndo(QStringLiteral("Import Backdrop"));
    setBackdrop(scanned);
}

Scanner& EditorWindow::scanner()
{
    if (!m_scanner)
        m_scanner = std::make_unique<SaneScanner>();
    return *m_scanner;
}

// Callers record the undo step before calling this, since the document changes here. A null image
// takes the backdrop away: a 640 by 480 picture gives the header 1, 640, 480, a null one 0, 0, 0.
void EditorWindow::setBackdrop(const QImage& image)
{
    const QImage backdrop = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB888);
    m_document.SetBackdrop(backdrop);
    m_document.SetBackdropChanged(!backdrop.isNull());
    MapHeader& header = m_document.Header();
    header.backdropPresent = backdrop.isNull() ? 0 : 1;
    header.backdropWidth = backdrop.width();
    header.backdropHeight = backdrop.height();
    m_document.SetModifiedFlag(true);
    m_view->UpdateScrollSizes();
    updateTitle();
}
