/*
 * Turns one map object into a text input window and carries its text to and from the host. The
 * settings, usually filled by SerializeData, decide in Create which of three windows is made, and
 * later methods act on whichever window pointer is set. Losing the focus leads through the watch
 * installed at the end of Create to ReportChange, which sends the text if the window is marked
 * modified and then clears the mark. For rich edit fields with row or column limits the font
 * determines the object's rectangle; for the other forms, scaling the rectangle can shrink the
 * map's font.
 */
#include "LvEditCtrl.h"

#include "Cp1252.h"
#include "FontFaces.h"
#include "LinkClicks.h"
#include "MaskedEdit.h"
#include "ObjectFont.h"
#include "ObjectPropertyTables.h"
#include "ObjectXml.h"
#include "PicEdit.h"
#include "REditCtrl.h"
#include "WindowWatch.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <cstring>
#include <qdrawutil.h>

namespace {

// Drops trailing white space, line ends included: "AB \r\n" gives "AB", and a blank text gives an
// empty one. The cast matters because isspace is undefined for negative values, which accented
// characters become where char is signed.
QByteArray trimmedEnd(QByteArray text)
{
    while (!text.isEmpty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.chop(1);
    return text;
}

constexpr int kEdge = 2; // the system's 3-D edge, in pixels

} // namespace

// Splits by layout lines, not by paragraphs: a paragraph wrapped over three rows gives three
// entries. A block that has not been laid out yet gives its whole text as one entry, so no text is
// lost.
QStringList ShownLines(const QTextEdit& edit)
{
    QStringList lines;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        if (!layout || layout->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

CLvEditCtrl::CLvEditCtrl()
{
    kindText = "edit control";
    focusable = 1;
    logFont = LogFont{};
    logFont.height = -11;
    logFont.weight = 400;
    logFont.outPrecision = 3;
    logFont.clipPrecision = 2;
    logFont.quality = 1;
    logFont.pitchAndFamily = 34;
    std::strcpy(logFont.faceName, "Courier New");
}

// The windows are children of the view's widget, which may already have deleted them. The
// QPointers are then null and the deletes do nothing. Otherwise the windows must go here, since
// their callbacks hold this object.
CLvEditCtrl::~CLvEditCtrl()
{
    delete picEdit.data();
    delete richEdit.data();
    delete maskedEdit.data();
}

// The write order is the format: the reader takes the same fields in the same order. A new field
// belongs at the end, with a higher version number and its own version test in the reader. Both
// paths must close the block they opened.
void CLvEditCtrl::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvEditCtrlVersion);
        ar.WriteInt(0);
        ar.WriteString(picclause);
        for (int v : {justify, style, richedit, detectURL, multiline, maxlines, pctx, limitcols, maxcols})
            ar.WriteInt(v);
        ar.WriteLogFont(logFont);
        for (int v : {entertab, trackloc, limitrows, masked})
            ar.WriteInt(v);
        ar.WriteString(inputmask);
        for (int v : {autotab, allowspaces, startmodified})
            ar.WriteInt(v);
        ar.CloseBlock(block);
        return;
    }
    // Each test admits the fields that came with that version, so fields an older archive lacks
    // keep their present values. A version 8 archive, for example, is read up to pctx, and maxcols
    // and the font stay as the constructor set them.
    const int v = ar.ReadInt();
    ar.ReadInt(); // reserved
    if (v >= 4) {
        picclause = ar.ReadString();
        justify = ar.ReadInt();
    }
    if (v >= 5)
        style = ar.ReadInt();
    if (v >= 6)
        richedit = ar.ReadInt();
    if (v >= 7) {
        detectURL = ar.ReadInt();
        multiline = ar.ReadInt();
        maxlines = ar.ReadInt();
    }
    if (v >= 8)
        pctx = ar.ReadInt();
    if (v >= 9) {
        limitcols = ar.ReadInt();
        // fixedWidth is not written in this block; it is derived from limitcols on loading.
        fixedWidth = limitcols;
        maxcols = ar.ReadInt();
        logFont = ar.ReadLogFont();
    }
    if (v >= 10)
        entertab = ar.ReadInt();
    if (v >= 11)
        trackloc = ar.ReadInt();
    if (v >= 12)
        limitrows = ar.ReadInt();
    if (v >= 13) {
        masked = ar.ReadInt();
        inputmask = ar.ReadString();
    }
    if (v >= 14)
        autotab = ar.ReadInt();
    if (v >= 15)
        allowspaces = ar.ReadInt();
    if (v >= 16)
        startmodified = ar.ReadInt();
    ar.CloseBlock(block);
}

// Returns 0 without making a window when the view offers no parent widget, otherwise 1. The base
// call comes first because view, visibleNow and enabledNow are used below.
int CLvEditCtrl::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    if (!parent)
        return 0;
    const QRect where = WindowRect();
    if (UsesRichEdit()) {
        int editStyle = style | EditStyle::WantReturn | EditStyle::AutoHScroll;
        if (tabstop)
            editStyle |= EditStyle::TabStop;
        if (visibleNow)
            editStyle |= EditStyle::Visible; // the caret position box shows with the field
        if (!enabledNow)
            editStyle |= EditStyle::Disabled;
        // The limits decide which way the field may scroll by itself. Rows limited but columns
        // not: sideways scrolling stays and vertical goes. Both limited: neither stays. No row
        // limit: vertical scrolling stays and sideways goes.
        if (multiline) {
            editStyle |= EditStyle::VScroll | EditStyle::DisableNoScroll | EditStyle::AutoVScroll | EditStyle::Multiline;
            if (!(limitrows && !limitcols))
                editStyle &= ~EditStyle::AutoHScroll;
            if (limitrows)
                editStyle &= ~EditStyle::AutoVScroll;
        }
        auto* edit = new CREditCtrl(parent);
        edit->CreateWithPosition(editStyle, where, parent, ID, trackloc);
        if (limitrows) {
            edit->SetLimits(maxlines, maxcols);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        // Without a column limit, long lines break between words.
        if (multiline && !limitcols)
            edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Formatted text can be pasted or dropped in only when links are detected; otherwise it
        // arrives as plain text.
        edit->setAcceptRichText(detectURL);
        if (detectURL)
            OpenLinksOnClick(*edit);
        richEdit = edit;
        // Done before AttachWindow, so that a show or hide made there already reaches the caret
        // box.
        FollowWithCaretBox(*edit, *parent);
        AttachWindow(edit, visibleNow);
        // Set after attaching, so startmodified has the last word on the mark. With 1, the field
        // is reported at its first loss of focus even if the user typed nothing.
        edit->document()->setModified(startmodified);
    } else if (UsesMasked()) {
        auto* edit = new CMaskedEdit(parent);
        edit->SetPromptSymbol(u' ');
        edit->SetAllowSpaces(allowspaces);
        edit->SetAutoTab(autotab);
        edit->SetInputMask(FromCp1252(inputmask));
        // The edit is also the connection's context object, so the connection ends with the
        // window.
        QObject::connect(edit, &CMaskedEdit::autoTabbed, edit, [this] {
            if (view)
                view->FocusNextTabItem();
        });
        maskedEdit = edit;
        AttachWindow(edit, visibleNow);
    } else {
        auto* edit = new CPicEdit(parent);
        edit->Create(where, view, ID, picclause, justify, entertab);
        picEdit = edit;
        AttachWindow(edit, visibleNow);
        edit->setModified(startmodified);
    }
    new WindowWatch(window, QEvent::FocusOut, [this] { ReportChange(); });
    return 1;
}

// Finds the box by name among the parent's direct children: the edit's object name followed by
// "-caret". It must therefore exist before this call; without one, nothing is watched. The
// handlers hold a QPointer because the box may be deleted before the edit.
void CLvEditCtrl::FollowWithCaretBox(QWidget& edit, QWidget& parent)
{
    // The caret position box beside the field shows and hides with it (a
    // tab page, the host's Show).
    QPointer<QWidget> box =
        parent.findChild<QWidget*>(edit.objectName() + QStringLiteral("-caret"), Qt::FindDirectChildrenOnly);
    if (!box)
        return;
    new WindowWatch(&edit, QEvent::Show, [box] {
        if (box)
            box->show();
    });
    new WindowWatch(&edit, QEvent::Hide, [box] {
        if (box)
            box->hide();
    });
}

bool CLvEditCtrl::WindowModified() const
{
    if (richEdit)
        return richEdit->document()->isModified();
    if (picEdit)
        return picEdit->isModified();
    return maskedEdit && maskedEdit->isModified();
}

void CLvEditCtrl::ClearWindowModified()
{
    if (richEdit)
        richEdit->document()->setModified(false);
    if (picEdit)
        picEdit->setModified(false);
    if (maskedEdit)
        maskedEdit->setModified(false);
}

// Does nothing while no widget of the application has the focus, for instance when the user
// switches to another program. The modified mark then stays, and a later loss of focus reports the
// change. Otherwise the mark is cleared before sending, so one edit is not reported twice.
void CLvEditCtrl::ReportChange()
{
    if (!WindowModified() || !QApplication::focusWidget())
        return;
    ClearWindowModified();
    if (!richEdit) {
        // WindowModified was true and there is no rich edit, so one of these two windows must
        // exist.
        const QString text = picEdit ? picEdit->text() : maskedEdit->text();
        SendEvent(2, trimmedEnd(ToCp1252(text)), "\r");
        return;
    }
    if (pctx) {
        // The text goes by file transfer; the event only says so.
        if (view)
            view->PutTransferText(ToCp1252(richEdit->toPlainText()));
        SendEvent(13);
        return;
    }
    // A rich edit field sends each of its lines inside a bracket.
    SendEvent(106);
    QByteArray all = MapEventText(ID, 106);
    // These are the rows as shown, so a wrapped paragraph goes out as several events, each without
    // its trailing blanks.
    for (const QString& line : ShownLines(*richEdit))
        all += MapEventText(ID, 2, trimmedEnd(ToCp1252(line)), "\r");
    all += MapEventText(ID, 107);
    all.replace('\t', "     ");
    if (view)
        view->SendToHost(all);
}

int CLvEditCtrl::SetText(const QByteArray& text, int mode)
{
    // The host's file is taken whatever happens next; unused, it is dropped.
    const std::optional<QByteArray> hostFile = view ? view->TakeHostFile() : std::nullopt;
    // An empty text together with a waiting file means that the file is the new content. In all
    // other cases the text argument is used.
    if (UsesRichEdit() && pctx && richEdit && text.isEmpty() && hostFile) {
        richEdit->setPlainText(FromCp1252(*hostFile));
        richEdit->DrawCaretPosition();
        return 0;
    }
    QByteArray value = text;
    if (UsesRichEdit()) {
        if (richEdit)
            richEdit->DrawCaretPosition();
        value = trimmedEnd(value);
    }
    CLvObject::SetText(value, mode);
    if (richEdit)
        richEdit->viewport()->repaint();
    // The result tells whether the window is disabled: 1 if so, 0 if it is enabled or does not
    // exist.
    return window && !window->isEnabled() ? 1 : 0;
}

// The text is a caret position in digits. Anything that is not a number counts as 0, the start of
// the field.
void CLvEditCtrl::SelectString(const QByteArray& text)
{
    SetCurSel(text.trimmed().toInt());
}

// 999 stands for the end of the text, even in a longer one: with 2000 characters it gives 2000.
// Other values are clamped, so with 10 characters 50 becomes 10 and -3 becomes 0. Qt would refuse
// a position outside the text.
void CLvEditCtrl::SetCurSel(int position)
{
    if (!richEdit)
        return;
    QTextCursor c = richEdit->textCursor();
    const int end = int(richEdit->toPlainText().size());
    c.setPosition(position == 999 ? end : std::clamp(position, 0, end));
    richEdit->setTextCursor(c);
}

void CLvEditCtrl::SetReadOnly(int on)
{
    if (picEdit)
        picEdit->setReadOnly(on);
    if (richEdit)
        richEdit->setReadOnly(on);
}

void CLvEditCtrl::SetModified(int on)
{
    if (picEdit)
        picEdit->setModified(on);
    if (richEdit)
        richEdit->document()->setModified(on);
}

// Changes the live window; the inputmask setting that SerializeData stores keeps its value.
void CLvEditCtrl::SetInputMask(const QByteArray& text)
{
    if (maskedEdit)
        maskedEdit->SetInputMask(FromCp1252(trimmedEnd(text)));
}

int CLvEditCtrl::NextMaskPosition()
{
    return maskedEdit && maskedEdit->NextMaskPosition() ? 1 : 0;
}

QByteArray CLvEditCtrl::GetValue()
{
    if (richEdit && multiline)
        return "UNSUPPORTED";
    if (richEdit)
        return ToCp1252(richEdit->toPlainText());
    if (picEdit)
        return ToCp1252(picEdit->text());
    return {};
}

void CLvEditCtrl::ApplyFont()
{
    CLvObject::ApplyFont();
    if (!UsesRichEdit())
        return;
    if (richEdit)
        richEdit->MeasureCharCell();
    // From here on the rectangle is computed from the font, which takes a column limit, or a row
    // limit on a multiline field.
    if (!limitcols && !(multiline && limitrows))
        return;
    // Invalidated here with the old rectangle and again at the end with the new one, so both areas
    // are repainted.
    if (view)
        view->InvalidateObject(this, true);
    const QFontMetrics metrics(MakeFont(logFont, fontInPoints));
    const int w = metrics.averageCharWidth();
    const int h = metrics.height();
    rect = rect.Normalized();
    // Room for maxcols average characters, both edges and half a character to spare. With w 8 and
    // maxcols 40 that is 320 + 4 + 4 = 328. The sum is made in 64 bits and clamped, so large
    // settings cannot overflow.
    if (limitcols)
        rect.right = MapRect::Clamp(std::int64_t(rect.left) + std::int64_t(w) * maxcols + 2 * kEdge + w / 2);
    // Without a row limit, space for the scroll bar is added to the width. That branch is reached
    // only with limitcols set, so right has just been computed from left and repeated calls do not
    // widen the field further.
    if (limitrows)
        rect.bottom = MapRect::Clamp(std::int64_t(rect.top) + std::int64_t(h) * maxlines + 2 * kEdge + h / 2);
    else if (multiline)
        rect.right = MapRect::Clamp(std::int64_t(rect.right) +
                                    QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    OnChangedRect();
    if (view)
        view->InvalidateObject(this, true);
}

// A field with limits ignores the offered font and keeps its own, because ApplyFont derives its
// size from logFont. A null font likewise keeps the current one.
void CLvEditCtrl::SetFont(const LogFont* from)
{
    if (UsesRichEdit() && (limitcols || limitrows))
        from = nullptr;
    if (from)
        logFont = *from;
    font = FontFromLogFont(logFont);
    ApplyFont();
}

// On the screen the child window paints itself, so this draws for printing alone.
void CLvEditCtrl::Draw(MapDC& dc)
{
    if (!dc.printing)
        return;
    QPainter& p = dc.painter;
    p.save();
    if (!UsesRichEdit()) {
        qDrawShadePanel(&p, rect.ToQRect(), QPalette(QColor(240, 240, 240)), true, kEdge);
    } else if (richEdit) {
        QString text;
        if (limitrows && limitcols) {
            text = richEdit->toPlainText();
        } else {
            const QStringList lines = ShownLines(*richEdit);
            // firstLineNumber counts the layout lines before the block at the top of the window,
            // which matches the indexes of ShownLines. If two paragraphs of two rows each are
            // scrolled away, printing starts at lines[4]. A block that is partly scrolled out is
            // printed from its first row.
            const int first = richEdit->cursorForPosition(QPoint(0, 0)).block().firstLineNumber();
            for (int i = std::max(first, 0); i < lines.size(); ++i)
                text += lines[i] + u'\r';
        }
        p.setFont(MakeFont(logFont, fontInPoints));
        p.drawText(rect.ToQRect().translated(2, 2), 0, text.replace(u'\r', u'\n'));
    }
    p.restore();
}

void CLvEditCtrl::DrawToDC(MapDC& dc)
{
    CLvObject::DrawToDC(dc);
    Draw(dc);
}

QByteArray CLvEditCtrl::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, EditCtrlPropertyTable(), *this);
    return out;
}

QByteArray CLvEditCtrl::GetXmlElements() const
{
    return UsesRichEdit() ? FontXmlElement(logFont) : QByteArray();
}

// A clause with brackets counts the number inside the first pair plus the characters after it:
// "X(10)99" gives 10 + 2 = 12. Without a complete pair its length counts, so "999" gives 3. An
// empty clause falls back on the width: 130 with an alphabet of 260 gives 13.
int CLvEditCtrl::CharactersToShow(const QByteArray& clause, int width, int alphabetWidth)
{
    if (clause.isEmpty())
        return alphabetWidth > 0 ? int(std::int64_t(width) * 26 / alphabetWidth) : 0;
    const qsizetype open = clause.indexOf('(');
    if (open < 0)
        return int(clause.size());
    const qsizetype close = clause.indexOf(')', open);
    if (close < 0)
        return int(clause.size());
    return clause.mid(open + 1, close - open - 1).toInt() + int(clause.size() - close - 1);
}

// Measures what the field held in the design font at its old size, then lowers the font in use
// until the new rectangle holds as much. That font belongs to the document, so one tight field
// makes it smaller for the whole map, and nothing here enlarges it again.
void CLvEditCtrl::AfterRectScaled(const MapRect& oldRect)
{
    IMapDocument* doc = view ? view->GetDocument() : nullptr;
    if (!visibleNow || UsesRichEdit() || !doc)
        return;
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
    const int designWidth = QFontMetrics(MakeFont(doc->GetDesignMapFont(), fontInPoints)).horizontalAdvance(alphabet);
    const int needed = CharactersToShow(picclause, oldRect.Normalized().Width(), designWidth);
    for (int step = 0; step < kMaxFontFitSteps; ++step) {
        LogFont inUse = doc->GetMapFontInUse();
        const QFontMetrics metrics(MakeFont(inUse, fontInPoints));
        const int width = metrics.horizontalAdvance(alphabet);
        const bool tooLow = rect.Normalized().Height() < metrics.height();
        // Width counts only when justify is 1. A field 100 wide with an alphabet of 260 holds 10
        // characters; if 12 are needed, the font goes down a step.
        const bool tooNarrow = justify == 1 && width > 0 && std::int64_t(rect.Normalized().Width()) * 26 / width < needed;
        // Done when it fits, or when the font cannot get any smaller.
        if ((!tooLow && !tooNarrow) || std::abs(inUse.height) <= 1)
            return;
        // Moves the height towards zero whichever sign it has: -11 becomes -10, and 11 becomes 10.
        // The next pass reads the font back from the document, so it must be stored there first.
        inUse.height += inUse.height < 0 ? 1 : -1;
        doc->SetMapFontInUse(inUse);
        view->SetViewFont(MakeFont(inUse, fontInPoints));
    }
}
