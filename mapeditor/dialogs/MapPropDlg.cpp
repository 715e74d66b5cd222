#include "MapPropDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>

#include "ColorComboBox.h"
#include "ControlIds.h"
#include "EditDocument.h"
#include "MessageBox.h"
#include "NamedChoices.h"
#include "SystemPickers.h"

using namespace ControlId;

namespace {

constexpr const char* kHttp = "http://";
constexpr const char* kHelpServer = "HelpServer/";

int ScreenDpiY()
{
    // With no screen available, 96 dots per inch is assumed.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

} // namespace

int PointSizeOf(int height, int dpi)
{
    // Guards the division below. A height of -13 at 96 dpi gives 13 * 1440 / 96 = 195 twips, which
    // is 9 points and 15 twips over, so 10 is shown. A height of -11 gives 165 twips, 5 over, and
    // shows 8. The sign of the height does not matter.
    if (dpi <= 0)
        return 0;
    const int twips = std::abs(height) * 1440 / dpi;
    return twips / 20 + (twips % 20 > 9 ? 1 : 0);
}

CMapPropDlg::CMapPropDlg(QWidget* parent) : PropertyDialog(2137, QStringLiteral("Map Properties"), parent)
{
    BindText(NewEdit(MapDescription, AddRow(), QStringLiteral("Map Title/Description")), &description);
    AddMarginsGroup();
    AddAlignmentAndFontRow();
    AddBackgroundRow();
    AddHelpGroup();
    AddOutputRows();
    QBoxLayout* row = AddRow();
    BindText(NewEdit(AppCode, row, QStringLiteral("Application code")), &appCode);
    BindText(NewEdit(CustCode, row, QStringLiteral("Customer code")), &custCode);
    BindCheck(NewCheck(TorvOnly, QStringLiteral("TORV Only"), row), &torv);
}

void CMapPropDlg::AddMarginsGroup()
{
    auto* margins = new QGroupBox(QStringLiteral("Margins"), this);
    auto* m = new QHBoxLayout(margins);
    Body()->addWidget(margins);
    BindNumber(NewEdit(MarginLeft, m, QStringLiteral("Left")), &left, NumberRule::Signed());
    BindNumber(NewEdit(MarginTop, m, QStringLiteral("Top")), &top, NumberRule::Signed());
    BindNumber(NewEdit(MarginRight, m, QStringLiteral("Right")), &right, NumberRule::Signed());
    BindNumber(NewEdit(MarginBottom, m, QStringLiteral("Bottom")), &bottom, NumberRule::Signed());
}

void CMapPropDlg::AddAlignmentAndFontRow()
{
    QBoxLayout* row = AddRow();
    NewLabel(QStringLiteral("Map Alignment"), row);
    BindRadios({NewRadio(AlignTop, QStringLiteral("Top"), row),
                NewRadio(AlignCenter, QStringLiteral("Center"), row)},
               &alignment);
    NewLabel(QStringLiteral("Name:"), row);
    // The labels start empty and are registered under their ids so that ShowFont can find and fill
    // them.
    AddControl(FontName, NewLabel(QString(), row));
    NewLabel(QStringLiteral("Size:"), row);
    AddControl(FontSize, NewLabel(QString(), row));
    QPushButton* choose = NewButton(Font, QStringLiteral("Choose..."), row);
    connect(choose, &QPushButton::clicked, this, &CMapPropDlg::ChooseFont);
}

void CMapPropDlg::ChooseFont()
{
    // The picker also wants a colour, but only the font is kept, so the colour is dropped. The
    // picker writes straight into the map's font.
    ColorRef unused = 0;
    if (font && Pickers().chooseFont(*font, unused, false, this))
        ShowFont();
}

void CMapPropDlg::AddBackgroundRow()
{
    QBoxLayout* row = AddRow();
    NewLabel(QStringLiteral("Background"), row);
    m_background = AddControl(MapBackground, new CColorCBox(this));
    row->addWidget(m_background);
    connect(m_background, &QComboBox::activated, this, &CMapPropDlg::OnBackgroundChosen);
}

void CMapPropDlg::OnBackgroundChosen(int chosen)
{
    // Cleared before the picker opens, so cancelling it keeps the old colour but still counts as a
    // custom one. A named entry sets colour and index together.
    backgroundIndex = -1;
    if (chosen == m_background->CustomIndex()) {
        if (const auto picked = Pickers().chooseColor(background, this))
            background = *picked;
    } else {
        background = m_background->ColorAt(chosen);
        backgroundIndex = chosen;
    }
}

void CMapPropDlg::AddHelpGroup()
{
    auto* help = new QGroupBox(QStringLiteral("Help"), this);
    auto* h = new QVBoxLayout(help);
    Body()->addWidget(help);
    QBoxLayout* row = AddRow(h);
    std::vector<QRadioButton*> modes{NewRadio(HelpUnchanged, QStringLiteral("Don't change help button"), row),
                                     NewRadio(HelpDisabled, QStringLiteral("Disable help button"), row),
                                     NewRadio(HelpEnabled, QStringLiteral("Enable help button using:"), row)};
    BindRadios(modes, &helpMode);
    row = AddRow(h);
    QCheckBox* web = NewCheck(WebPage, QStringLiteral("Web page"), row);
    BindCheck(web, &webPage);
    QCheckBox* server = NewCheck(DefaultServer, QStringLiteral("Use default server"), row);
    BindCheck(server, &defaultServer);
    m_helpTarget = AddControl(HelpTarget, new QTextEdit(this));
    m_helpTarget->setAcceptRichText(false);
    m_helpTarget->setFixedHeight(48);
    h->addWidget(m_helpTarget);
    // Nothing is loaded here, because OnInitDialog fills the text itself with the guard switched
    // off. The reader takes the whole text including the prefix, which OnOK removes afterwards.
    Bind(
        m_helpTarget, [] {},
        [this]() -> std::optional<QString> {
            helpTarget = FromText(m_helpTarget->toPlainText());
            return std::nullopt;
        });
    // The five buttons share one handler because the prefix and the enabled states depend on their
    // combination. The casts give the list a single element type.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(modes[0]), static_cast<QAbstractButton*>(modes[1]),
          static_cast<QAbstractButton*>(modes[2]), static_cast<QAbstractButton*>(web),
          static_cast<QAbstractButton*>(server)})
        connect(b, &QAbstractButton::clicked, this, [this] { OnHelpOption(); });
    // Edits are watched on the document and caret moves on the widget, since either could reach
    // into the prefix.
    connect(m_helpTarget->document(), &QTextDocument::contentsChange, this, &CMapPropDlg::GuardProtected);
    connect(m_helpTarget, &QTextEdit::cursorPositionChanged, this, &CMapPropDlg::GuardSelection);
    connect(m_helpTarget, &QTextEdit::selectionChanged, this, &CMapPropDlg::GuardSelection);
}

void CMapPropDlg::AddOutputRows()
{
    QBoxLayout* row = AddRow();
    NewLabel(QStringLiteral("Printing"), row);
    BindRadios({NewRadio(PrintScreen, QStringLiteral("Screen"), row),
                NewRadio(PrintWindow, QStringLiteral("Window"), row),
                NewRadio(PrintBackdrop, QStringLiteral("Backdrop"), row)},
               &printScaling);
    row = AddRow();
    BindCheck(NewCheck(NotifyFocus, QStringLiteral("Notify COBOL on focus changes"), row), &notifyFocus);
    BindCheck(NewCheck(ScrollBars, QStringLiteral("Allow Scroll Bars"), row), &scrollBars);
    row = AddRow();
    QCheckBox* ps = NewCheck(SavePostScript, QStringLiteral("Also save as Postscript file:"), row);
    BindCheck(ps, &savePostScript);
    QLineEdit* psFile = NewEdit(PostScriptFile, row);
    BindText(psFile, &postScriptFile);
    // The clicked signal carries the new tick state, which directly enables or disables the file
    // name.
    connect(ps, &QCheckBox::clicked, psFile, &QWidget::setEnabled);
}

void CMapPropDlg::OnInitDialog()
{
    PropertyDialog::OnInitDialog();
    // The stored target has no prefix and prefixLength is still 0. The text has to be in place
    // before OnHelpOption, which reads it back and puts the prefix in front.
    m_allowProtected = true;
    m_helpTarget->setPlainText(ToText(helpTarget));
    m_acceptedText = m_helpTarget->toPlainText();
    m_allowProtected = false;
    ShowFont();
    OnHelpOption();
    // Sets the starting state, as the connection to the check box acts only on clicks.
    Control(PostScriptFile)->setEnabled(savePostScript == 1);
    m_background->FillNamed(background, backgroundIndex);
    Control(PrintBackdrop)->setEnabled(hasBackdrop != 0);
}

void CMapPropDlg::ShowFont()
{
    if (!font)
        return;
    ControlAs<QLabel>(FontName)->setText(FaceName(*font));
    ControlAs<QLabel>(FontSize)->setText(QString::number(PointSizeOf(font->height, ScreenDpiY())));
}

void CMapPropDlg::OnHelpOption()
{
    const bool helpOn = Ticked(ControlAs<QRadioButton>(HelpEnabled));
    const bool web = Ticked(ControlAs<QCheckBox>(WebPage));
    const bool server = Ticked(ControlAs<QCheckBox>(DefaultServer));
    m_helpTarget->setEnabled(helpOn);
    Control(WebPage)->setEnabled(helpOn);
    Control(DefaultServer)->setEnabled(helpOn && web);

    // The old prefix is cut by its recorded length, leaving the user's part. If nothing is left,
    // the default page takes its place.
    QString target = m_helpTarget->toPlainText().mid(prefixLength);
    if (target.isEmpty())
        target = QString::fromLatin1(kDefaultHelpPage);
    if (web) {
        if (server)
            target.prepend(QString::fromLatin1(kHelpServer));
        target.prepend(QString::fromLatin1(kHttp));
    }
    // An unchanged text needs no rewrite, which also leaves the caret where it was.
    if (target == m_helpTarget->toPlainText())
        return;
    m_allowProtected = true;
    m_helpTarget->setPlainText(target);
    prefixLength = web ? int(qstrlen(kHttp)) + (server ? int(qstrlen(kHelpServer)) : 0) : 0;
    QTextCursor cursor(m_helpTarget->document());
    cursor.setPosition(0);
    cursor.setPosition(prefixLength, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Making the prefix bold also counts as a document change, so the guard must still be off
    // here.
    cursor.mergeCharFormat(bold);
    // The guard skipped these changes, so the new text is recorded by hand as the one to restore.
    m_acceptedText = m_helpTarget->toPlainText();
    m_allowProtected = false;
}

void CMapPropDlg::GuardProtected(int position, int removed, int added)
{
    if (m_allowProtected)
        return;
    // A change that starts exactly at prefixLength is the user's own part and passes. With a
    // prefix of 7, typing at position 7 is accepted, while deleting from position 6 is undone.
    if (position < prefixLength && (removed > 0 || added > 0)) {
        // a change of the dialog's own prefix is refused
        m_allowProtected = true;
        const int keep = prefixLength;
        const QString text = m_acceptedText;
        // The restore is queued because this slot runs while the document is still reporting its
        // change. Text and length are captured by value, so the later call uses the state from
        // this moment.
        QMetaObject::invokeMethod(
            this,
            [this, text, keep] {
                m_allowProtected = true;
                m_helpTarget->setPlainText(text);
                QTextCursor cursor(m_helpTarget->document());
                cursor.setPosition(keep, QTextCursor::KeepAnchor);
                QTextCharFormat bold;
                bold.setFontWeight(QFont::Bold);
                cursor.mergeCharFormat(bold);
                m_allowProtected = false;
            },
            Qt::QueuedConnection);
        m_allowProtected = false;
        return;
    }
    // Each accepted edit becomes the text that a later refused one goes back to.
    m_acceptedText = m_helpTarget->toPlainText();
}

void CMapPropDlg::GuardSelection()
{
    // Setting the cursor below fires the same signals again, and the flag stops that recursion.
    if (m_movingSelection || prefixLength == 0)
        return;
    QTextCursor cursor = m_helpTarget->textCursor();
    if (cursor.anchor() >= prefixLength && cursor.position() >= prefixLength)
        return;
    m_movingSelection = true;
    // Both ends are moved up to the end of the prefix. With a prefix of 7, a selection from 3 to
    // 10 becomes 7 to 10, and a caret at 3 goes to 7.
    const int anchor = std::max(cursor.anchor(), prefixLength);
    const int position = std::max(cursor.position(), prefixLength);
    // The text can be shorter than the prefix for a moment, while a refused deletion waits to be
    // restored, so the positions are limited to its size.
    cursor.setPosition(std::min(anchor, int(m_helpTarget->toPlainText().size())));
    cursor.setPosition(std::min(position, int(m_helpTarget->toPlainText().size())), QTextCursor::KeepAnchor);
    m_helpTarget->setTextCursor(cursor);
    m_movingSelection = false;
}

bool CMapPropDlg::OnOK()
{
    // The checks below look at the members, so the base has to accept the controls first.
    if (!PropertyDialog::OnOK())
        return false;
    if (description.isEmpty()) {
        MessageBox::show(QStringLiteral("You must enter a map title/description"), MessageBox::Ok,
                         MessageBox::Warning, this);
        return false;
    }
    if (appCode.isEmpty()) {
        MessageBox::show(QStringLiteral("You must enter an application code"), MessageBox::Ok,
                         MessageBox::Warning, this);
        return false;
    }
    TakeNamedColor(m_background, &background, &backgroundIndex);
    // The prefix is plain ASCII, so its length in characters is also its length in bytes.
    helpTarget = helpTarget.mid(prefixLength);
    return true;
}

bool EditMapProperties(PropertyContext& context)
{
    MapHeader& header = context.document.Header();
    CMapPropDlg dialog(context.parent);
    dialog.SetPickers(context.pickers);
    dialog.description = header.view.description;
    dialog.left = header.mapRect.left;
    dialog.top = header.mapRect.top;
    dialog.right = header.mapRect.right;
    dialog.bottom = header.mapRect.bottom;
    dialog.alignment = header.view.centreVertically;
    // Kept for comparison, because Choose... changes the header's font even when the dialog is
    // cancelled later.
    const LogFont fontBefore = header.mapFont;
    dialog.font = &header.mapFont;
    dialog.background = header.view.backgroundColor;
    dialog.backgroundIndex = header.view.backgroundColorIndex;
    // The lowest two bits hold the help mode, the next bit the web page flag and the one after it
    // the default server flag. A value of 14 reads as mode 2 with both flags set.
    dialog.helpMode = header.helpoption & 3;
    dialog.webPage = header.helpoption >> 2 & 1;
    dialog.defaultServer = header.helpoption >> 3 & 1;
    dialog.helpTarget = header.helpserver;
    dialog.notifyFocus = header.notifyfocus;
    dialog.savePostScript = header.savePS;
    dialog.postScriptFile = header.psfile;
    dialog.printScaling = header.printoption;
    dialog.scrollBars = header.scrollbars;
    dialog.appCode = header.appcode;
    dialog.custCode = header.custcode;
    dialog.torv = header.torv;
    dialog.hasBackdrop = header.backdropWidth > 0 || header.backdropHeight > 0;
    if (context.run(dialog) != QDialog::Accepted) {
        // the font chosen through Choose... stays; the map must know it changed
        if (!(header.mapFont == fontBefore))
            context.document.SetModifiedFlag(true);
        return false;
    }
    header.view.description = dialog.description;
    header.mapRect = MapRect{dialog.left, dialog.top, dialog.right, dialog.bottom};
    // A negative value means that no radio button was chosen, and the header then keeps its
    // setting. The print option follows the same rule.
    if (dialog.alignment >= 0)
        header.view.centreVertically = dialog.alignment;
    header.view.backgroundColor = dialog.background;
    header.view.backgroundColorIndex = dialog.backgroundIndex;
    // Puts the bits together as they were read: mode 2 with web page and default server gives 2 +
    // 4 + 8 = 14. Without a chosen mode the header's two mode bits are kept.
    const int mode = dialog.helpMode >= 0 ? dialog.helpMode : header.helpoption & 3;
    header.helpoption = mode + (dialog.webPage ? 4 : 0) + (dialog.defaultServer ? 8 : 0);
    header.helpserver = dialog.helpTarget;
    header.notifyfocus = dialog.notifyFocus;
    header.savePS = dialog.savePostScript;
    header.psfile = dialog.postScriptFile;
    if (dialog.printScaling >= 0)
        header.printoption = dialog.printScaling;
    header.scrollbars = dialog.scrollBars;
    header.appcode = dialog.appCode;
    header.custcode = dialog.custCode;
    header.torv = dialog.torv;
    return true;
}
