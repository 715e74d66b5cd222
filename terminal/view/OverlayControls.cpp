/*
 * Turns focus changes, clicks and keys on widgets laid over the terminal screen into bytes for the
 * host, and screen changes back into widget content. A control entered while the host cursor is
 * elsewhere usually returns the focus to the view, and its enterText goes out once the cursor is
 * at its value position. When the cursor reaches the top-left cell, SyncWithCursor focuses the
 * control, unless it is a list box or reporting edit. OnControlKillFocus sends the value when the
 * focus leaves.
 */
#include "OverlayControls.h"
#include "OverlayControlsFont.h"

#include "HalvaneDoc.h"
#include "HalvaneView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWidget>
#include <utility>

namespace {

// A text longer than width comes back whole, so BeforeNavigate cuts the result itself.
QByteArray padded(QByteArray text, int width)
{
    if (text.size() < width)
        text += QByteArray(width - text.size(), ' ');
    return text;
}

// Latin-1 mirrors the fromLatin1 used for screen text, so mirrored bytes return unchanged;
// characters above U+00FF do not survive.
QByteArray toHost(const QString& text)
{
    return text.toLatin1();
}

} // namespace

OverlayControls::OverlayControls(CHalvaneView& view, CHalvaneDoc& doc) : m_view(view), m_doc(doc)
{
    connect(qApp, &QApplication::focusChanged, this, &OverlayControls::OnFocusChanged);
}

OverlayControls::~OverlayControls() = default;

// ---- positions ----

void OverlayControls::HostCursor(int& col, int& hostRow) const
{
    // In status line mode view row 5 is host row 4. Value positions are in host rows but control
    // rectangles in view rows, so comparing one with the other is off by a row in that mode.
    col = m_doc.screen.cursorCol;
    hostRow = m_doc.screen.cursorRow - (m_doc.screen.statusLineMode ? 1 : 0);
}

bool OverlayControls::CursorAtValue(const OverlayControl& c) const
{
    int col = 0, row = 0;
    HostCursor(col, row);
    return col == c.valueColumn && row == c.valueRow;
}

bool OverlayControls::CursorOnTopLeft(const OverlayControl& c) const
{
    return m_doc.screen.cursorCol == c.rect.left && m_doc.screen.cursorRow == c.rect.top;
}

int OverlayControls::indexOfWidget(const QWidget* widget) const
{
    for (int i = 0; i < count(); ++i) {
        const QWidget* w = m_controls[i]->window->widget();
        if (widget && (w == widget || w->isAncestorOf(widget)))
            return i;
    }
    return -1;
}

bool OverlayControls::IsFocusWindow(const OverlayControl& c) const
{
    const int focused = indexOfWidget(QApplication::focusWidget());
    return focused >= 0 && m_controls[focused].get() == &c;
}

void OverlayControls::Send(const QByteArray& bytes)
{
    m_view.SendToHost(bytes);
}

void OverlayControls::FocusView()
{
    m_view.setFocus(Qt::OtherFocusReason);
}

void OverlayControls::ArmEcho(const OverlayControl& c)
{
    // enterText should bring the host cursor to the control's top-left cell. Until CursorStepped
    // sees it there, EnableControlsAtCursor changes nothing. The position is in view rows.
    m_echoWait = true;
    m_echoColumn = c.rect.left;
    m_echoRow = c.rect.top;
}

void OverlayControls::CursorStepped(int col, int row)
{
    if (m_echoWait && col == m_echoColumn && row == m_echoRow)
        m_echoWait = false;
}

// ---- creation and removal ----

int OverlayControls::Create(const Request& request, std::unique_ptr<OverlayWindow> window)
{
    // The host's rectangle, kept within the screen.
    const CellRect rect =
        request.rect.normalized().intersected({0, 0, ScreenModel::MaxCols, ScreenModel::MaxRows});
    // Clearing the area first keeps controls from overlapping and lets a full set of 200 still
    // replace one. The old controls are gone even when a failure is returned below.
    RemoveControlsInRect(rect);
    if (count() >= MaxControls)
        return -1;
    if (rect.isEmpty() || !window)
        return -2;
    auto c = std::make_unique<OverlayControl>();
    c->type = request.type >= 1 && request.type <= 6 ? request.type : OverlayControl::Edit;
    c->enterText = request.enterText;
    c->uncheckedText = request.uncheckedText;
    c->checkedText = request.checkedText;
    c->rect = rect;
    c->valueColumn = request.valueColumn;
    c->valueRow = request.valueRow;
    c->style = request.style & 0x2F;
    c->chained = request.chained;
    c->attribute = request.attribute;
    // With rows numbered from 1, a choice among 9 rows fits in one digit and 10 rows need two.
    c->width = request.width ? request.width : (rect.bottom - rect.top <= 9 ? 1 : 2);
    c->window = std::move(window);

    QWidget* w = c->window->widget();
    PlaceControl(*c);
    // Presses and keys may go to an inner widget, so the children present now are watched too.
    w->installEventFilter(this);
    for (QWidget* child : w->findChildren<QWidget*>())
        child->installEventFilter(this);
    w->setVisible(m_useWindowsControls);
    if (c->type == OverlayControl::ComboBox)
        c->window->setItems(QString::fromLatin1(c->checkedText).split(QLatin1Char('\n')));
    if (c->type == OverlayControl::Browser)
        c->window->navigate(QString::fromLatin1(c->enterText));
    // The callbacks keep the widget and look up its index when they run, because a stored index
    // would go stale once an earlier control is removed.
    if (c->type == OverlayControl::ReportingEdit)
        c->window->edited = [this, w] { SendListSelection(indexOfWidget(w)); };
    if (c->type == OverlayControl::ListBox)
        c->window->activated = [this, w] { SendListSelection(indexOfWidget(w)); };
    m_controls.push_back(std::move(c));
    Renumber();
    return count() - 1;
}

void OverlayControls::Renumber()
{
    for (int i = 0; i < count(); ++i)
        m_controls[i]->window->widget()->setObjectName(QString::number(FirstWindowId + i));
}

void OverlayControls::RemoveControl(int index)
{
    if (index < 0 || index >= count())
        return;
    // A stored index behind the removed control moves down: with index 2 removed, 5 becomes 4.
    // m_current follows the same rule below.
    if (m_pendingValue == index)
        m_pendingValue = -1;
    else if (m_pendingValue > index)
        --m_pendingValue;
    // An echo wait for this control must end with it, or EnableControlsAtCursor would stay blocked
    // until the cursor happened to reach that cell.
    const OverlayControl& c = *m_controls[index];
    if (m_echoWait && m_echoColumn == c.rect.left && m_echoRow == c.rect.top)
        m_echoWait = false;
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    // Widget and focus state are read before the erase destroys the entry. A focus change raised
    // by the deletion then finds no index in OnFocusChanged, so nothing is sent for the removed
    // control.
    QWidget* w = m_controls[index]->window->widget();
    const bool hadFocus = w->hasFocus() || w->isAncestorOf(QApplication::focusWidget());
    m_controls.erase(m_controls.begin() + index);
    // The window goes with its entry; the focus stays with the view.
    delete w;
    if (hadFocus)
        FocusView();
    Renumber();
}

void OverlayControls::RemoveControlAt(int col, int row)
{
    for (int i = 0; i < count(); ++i)
        if (m_controls[i]->rect.contains(col, row)) {
            RemoveControl(i);
            return;
        }
}

void OverlayControls::RemoveControlsInRect(const CellRect& rect)
{
    // Going backwards keeps the indexes still to be visited valid.
    for (int i = count() - 1; i >= 0; --i)
        if (m_controls[i]->rect.intersects(rect))
            RemoveControl(i);
}

void OverlayControls::RemoveAll()
{
    while (count() > 0)
        RemoveControl(count() - 1);
    // RemoveControl has already reset m_current and m_pendingValue; held Tab presses left here
    // would be replayed on controls created later.
    m_echoWait = false;
    m_pendingTabs = 0;
    m_tabsReady = true;
}

void OverlayControls::RepositionControls()
{
    for (auto& c : m_controls)
        PlaceControl(*c);
}

void OverlayControls::PlaceControl(OverlayControl& c)
{
    QWidget* w = c.window->widget();
    w->setGeometry(m_view.cellGeometry().CellRectToPixels(c.rect));
    if (c.type == OverlayControl::Browser || c.type == OverlayControl::CheckBox)
        return;
    const bool edit = c.type == OverlayControl::Edit || c.type == OverlayControl::ReportingEdit;
    // A combo box shows one row; its list drops below.
    const int rows = c.type == OverlayControl::ComboBox ? 1 : c.rect.bottom - c.rect.top;
    // The font of a combo box must fit one row, not the whole rectangle: 3 rows in 60 pixels give
    // 60 / 3 - 4 = 16.
    QSize available = w->geometry().size();
    if (c.type == OverlayControl::ComboBox)
        available.setHeight(available.height() / std::max(1, c.rect.bottom - c.rect.top) - 4);
    w->setFont(FitControlFont(available, c.rect.right - c.rect.left, rows, edit));
    if (c.type == OverlayControl::ListBox)
        c.window->setRowHeight(available.height() / std::max(1, rows));
}

void OverlayControls::SetUseWindowsControls(bool on)
{
    m_useWindowsControls = on;
    for (auto& c : m_controls)
        c->window->widget()->setVisible(on);
}

void OverlayControls::SetComboItems(int col, int row, const QByteArray& text)
{
    for (auto& c : m_controls)
        if (c->type == OverlayControl::ComboBox && c->rect.contains(col, row)) {
            c->window->setItems(QString::fromLatin1(text).split(QLatin1Char('\n')));
            return;
        }
}

// ---- mirroring the screen ----

QStringList OverlayControls::RowTexts(const OverlayControl& c) const
{
    QStringList rows;
    // With style bit 0x02 an Edit loses its leading blanks instead of the trailing ones: "  42 "
    // gives "42 ", and without the bit "  42".
    const bool dropLeading = c.type == OverlayControl::Edit && (c.style & 0x02);
    for (int row = c.rect.top; row < c.rect.bottom; ++row) {
        QByteArray line;
        for (int col = c.rect.left; col < c.rect.right; ++col) {
            const unsigned char ch = m_doc.screen.charAt(col, row);
            line += ch ? char(ch) : ' ';
        }
        QString text = QString::fromLatin1(line);
        if (dropLeading) {
            while (text.startsWith(QLatin1Char(' ')))
                text.remove(0, 1);
        } else {
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
        }
        rows << text;
    }
    return rows;
}

void OverlayControls::RefreshControl(int index)
{
    if (index < 0 || index >= count())
        return;
    OverlayControl& c = *m_controls[index];
    if (c.type == OverlayControl::Browser)
        return;
    const QStringList rows = RowTexts(c);
    // A list keeps its empty rows, so that an item's index stays its line in the rectangle, which
    // SendListSelection turns into a number.
    if (c.type == OverlayControl::ListBox) {
        c.window->setItems(rows);
        return;
    }
    QString text = rows.join(QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    switch (c.type) {
    case OverlayControl::Edit:
        if (c.window->text() != text)
            c.window->setText(text);
        break;
    case OverlayControl::ReportingEdit:
        // While it has the focus the user may be typing, and older screen text must not replace
        // the input.
        if (!IsFocusWindow(c) && c.window->text() != text)
            c.window->setText(text);
        break;
    case OverlayControl::CheckBox:
        c.window->setChecked(text == QString::fromLatin1(c.checkedText));
        break;
    case OverlayControl::ComboBox:
        c.window->selectItem(text);
        break;
    default:
        break;
    }
}

void OverlayControls::EnableControlsAtCursor()
{
    // While a value is pending or its echo awaited the cursor is in transit, and its position
    // could disable the control just picked.
    if (m_pendingValue >= 0 || m_echoWait)
        return;
    int fieldCol = 0, fieldRow = 0;
    HostCursor(fieldCol, fieldRow);
    const int col = m_doc.screen.cursorCol;
    const int row = m_doc.screen.cursorRow;
    // A cursor inside a control stands for that control's field. The right edge counts too,
    // because the cursor can rest just past a full field: cells 10 to 14 accept column 15.
    for (const auto& c : m_controls)
        if (col >= c->rect.left && col <= c->rect.right && row >= c->rect.top && row < c->rect.bottom) {
            fieldCol = c->valueColumn;
            fieldRow = c->valueRow;
            break;
        }
    // Controls sharing the value position are enabled together, each provided that its whole top
    // row still has its attribute.
    for (auto& c : m_controls) {
        bool on = c->valueColumn == fieldCol && c->valueRow == fieldRow;
        for (int x = c->rect.left; on && x < c->rect.right; ++x)
            on = m_doc.screen.attrAt(x, c->rect.top) == c->attribute;
        c->enabled = on;
        c->window->widget()->setEnabled(on);
    }
}

// Returns 0 when a pending value was handled or the chosen widget did not get the focus, otherwise
// 1.
int OverlayControls::SyncWithCursor(bool afterOutput)
{
    const ScreenModel& s = m_doc.screen;
    const int col = s.cursorCol;
    const int row = s.cursorRow;
    const int currentBefore = m_current;
    for (int i = 0; i < count(); ++i) {
        const OverlayControl& c = *m_controls[i];
        if (i == m_current && m_view.hasFocus() && !c.rect.contains(col, row))
            m_current = -1;
        bool changed = false;
        for (int r = c.rect.top; r < c.rect.bottom && !changed; ++r)
            for (int x = c.rect.left; x < c.rect.right && !changed; ++x)
                changed = s.screenChanged[ScreenModel::index(x, r)] != 0;
        if (changed)
            RefreshControl(i);
    }

    QWidget* candidate = nullptr;
    int candidateIndex = -1;
    if (m_useWindowsControls) {
        for (int i = 0; i < count(); ++i) {
            const OverlayControl& c = *m_controls[i];
            if (!c.rect.contains(col, row))
                continue;
            // On the top-left cell a control can take the focus. Further right in an enabled one
            // the cursor is walked back first: column 14 with the left edge at 10 sends four
            // backspaces.
            if (CursorOnTopLeft(c)) {
                candidate = c.window->widget();
                candidateIndex = i;
            } else if (c.enabled && col > c.rect.left) {
                // Brings the host cursor back to the field start.
                Send(QByteArray(col - c.rect.left, '\x08'));
            }
        }
        // A focused control that the cursor is not at the start of gives way to the view, even if
        // the loop found another control; a later call can choose that one.
        const int focused = indexOfWidget(QApplication::focusWidget());
        if (focused >= 0 && !CursorOnTopLeft(*m_controls[focused])) {
            candidate = &m_view;
            candidateIndex = -1;
        }
    }
    // Enabling comes before the focus move because Qt does not focus a disabled widget.
    if (afterOutput)
        EnableControlsAtCursor();

    // The cursor has arrived where the held control needs it. The index is cleared before acting,
    // since the calls below can set a new one.
    if (m_pendingValue >= 0 && m_pendingValue < count() && CursorAtValue(*m_controls[m_pendingValue])) {
        const int p = m_pendingValue;
        OverlayControl& c = *m_controls[p];
        m_pendingValue = -1;
        if (c.type == OverlayControl::ListBox) {
            if (IsFocusWindow(c))
                SendListSelection(p);
            else
                c.window->widget()->setFocus(Qt::OtherFocusReason);
        } else {
            ArmEcho(c);
            Send(c.enterText);
        }
        return 0;
    }

    int result = 1;
    if (candidate) {
        const int type = candidateIndex >= 0 ? m_controls[candidateIndex]->type : 0;
        // The cursor standing on a list box or reporting edit is not enough to move the focus
        // there.
        if (type != OverlayControl::ListBox && type != OverlayControl::ReportingEdit) {
            candidate->setFocus(Qt::OtherFocusReason);
            if (!candidate->hasFocus() && !candidate->isAncestorOf(QApplication::focusWidget()))
                result = 0;
        }
    }
    if (afterOutput) {
        // Repeated because the focus move may have ended a pending value that blocked the first
        // call.
        EnableControlsAtCursor();
        if (m_current >= 0 && m_current != currentBefore)
            RefreshControl(m_current);
    }
    return result;
}

// ---- focus ----

void OverlayControls::OnFocusChanged(QWidget* old, QWidget* now)
{
    // The control being left is handled first, so its value reaches the host before the entered
    // one sends anything. Equal indexes mean a move inside one control and are ignored.
    const int from = indexOfWidget(old);
    const int to = indexOfWidget(now);
    if (from >= 0 && from != to)
        OnControlKillFocus(from, now);
    if (to >= 0 && from != to) {
        OnControlSetFocus(to, old);
        if (to < count())
            ActOnFocus(*m_controls[to]);
    }
}

void OverlayControls::ActOnFocus(OverlayControl& c)
{
    const bool kept = IsFocusWindow(c);
    switch (c.type) {
    case OverlayControl::Edit:
    case OverlayControl::ReportingEdit:
        // An edit offers its value for retyping.
        if (kept)
            c.window->selectAll();
        return;
    case OverlayControl::CheckBox:
        // A check box that had to give the focus back keeps its flag for the next time, while the
        // combo box below spends its flag either way. FocusView makes OnControlKillFocus send the
        // new state.
        if (kept && std::exchange(c.toggleOnFocus, false)) {
            c.window->setChecked(!c.window->isChecked());
            FocusView();
        }
        return;
    case OverlayControl::ComboBox:
        if (std::exchange(c.dropOnFocus, false) && kept)
            c.window->dropDown();
        return;
    default:
        return;
    }
}

bool OverlayControls::OnControlSetFocus(int index, QWidget* previous)
{
    if (index < 0 || index >= count())
        return false;
    const int previousIndex = indexOfWidget(previous);
    const bool fromOurs = previous == &m_view || previousIndex >= 0;
    m_current = index;
    OverlayControl& c = *m_controls[index];
    // The host is ready for this control's input, so it keeps the focus and the next held Tab
    // press can run.
    if (CursorOnTopLeft(c) && previousIndex != index) {
        m_pendingValue = -1;
        m_tabsReady = true;
        ReplayPendingTabs();
        return fromOurs;
    }
    if (c.type == OverlayControl::ListBox) {
        int fieldCol = 0, fieldRow = 0;
        HostCursor(fieldCol, fieldRow);
        // A list box may keep the focus away from its top-left cell when the cursor or the
        // previous control belongs to its field. Lists sharing a field act as one, so the others
        // lose their selection.
        const bool ownField = c.valueColumn == fieldCol && c.valueRow == fieldRow;
        const bool previousField = previousIndex >= 0
            && m_controls[previousIndex]->valueColumn == c.valueColumn
            && m_controls[previousIndex]->valueRow == c.valueRow;
        if (ownField || previousField) {
            for (int i = 0; i < count(); ++i)
                if (i != index && m_controls[i]->type == OverlayControl::ListBox
                    && m_controls[i]->valueColumn == c.valueColumn
                    && m_controls[i]->valueRow == c.valueRow)
                    m_controls[i]->window->clearSelection();
            return fromOurs;
        }
    }
    // The host must first bring the cursor over: enterText goes out now, or waits for
    // SyncWithCursor while Tab presses are counted. Either way the view takes the focus back.
    if (CursorAtValue(c)) {
        ArmEcho(c);
        Send(c.enterText);
    } else {
        m_pendingValue = index;
        m_tabsReady = false;
    }
    FocusView();
    return fromOurs;
}

void OverlayControls::OnControlKillFocus(int index, QWidget* next)
{
    if (index < 0 || index >= count())
        return;
    const int nextIndex = indexOfWidget(next);
    // Focus going to an unrelated widget sends nothing and leaves the control current. A null
    // next, as when the application loses the focus, is handled like leaving.
    if (next && next != &m_view && nextIndex < 0)
        return;
    m_current = -1;
    OverlayControl& c = *m_controls[index];
    // With the cursor elsewhere the value would land in the wrong place, so it is not sent and the
    // screen's text is shown again.
    if (!CursorOnTopLeft(c)) {
        RefreshControl(index);
        return;
    }
    SendValueOf(index);
    if (nextIndex > index) {
        // A move from index 2 to 5 passes 3 and 4; each of them that is chained and enabled is
        // answered with a carriage return.
        for (int i = index + 1; i < nextIndex; ++i)
            if (m_controls[i]->chained && m_controls[i]->enabled)
                Send("\r");
    } else if (!next && c.type == OverlayControl::ReportingEdit) {
        FocusView();
    }
}

void OverlayControls::SendValueOf(int index)
{
    OverlayControl& c = *m_controls[index];
    const int width = c.rect.right - c.rect.left;
    switch (c.type) {
    case OverlayControl::CheckBox:
        Send(c.window->isChecked() ? c.checkedText : c.uncheckedText);
        return;
    case OverlayControl::ComboBox:
        Send(padded(toHost(c.window->text()), width));
        return;
    case OverlayControl::Edit:
    case OverlayControl::ReportingEdit: {
        // Marked as modified, a reporting edit sends its text in full and skips the
        // carriage-return shortcut below.
        if (c.type == OverlayControl::ReportingEdit)
            c.window->setModified(true);
        const int rows = c.rect.bottom - c.rect.top;
        if (!c.window->isModified()) {
            Send(QByteArray(rows, '\r'));
            return;
        }
        const QStringList lines = c.window->text().split(QLatin1Char('\n'));
        // Each row of the rectangle is sent. With two rows of width 5 and the single line "AB",
        // the host gets "AB" and three blanks, then uncheckedText padded to 5.
        for (int r = 0; r < rows; ++r) {
            QByteArray line = r < lines.size() ? toHost(lines[r]) : QByteArray();
            if (line.isEmpty())
                line = c.uncheckedText;
            for (char ch : padded(line, width))
                Send(QByteArray(1, ch));
        }
        c.window->setModified(false);
        return;
    }
    default:
        return;
    }
}

void OverlayControls::SendListSelection(int index)
{
    if (index < 0 || index >= count())
        return;
    OverlayControl& c = *m_controls[index];
    if (c.type == OverlayControl::ListBox) {
        // The choice is held until SyncWithCursor finds the cursor at the value position.
        if (!CursorAtValue(c)) {
            m_pendingValue = index;
            m_tabsReady = false;
            return;
        }
        // enterText is the number of the first row: "1" and row index 3 give "4". With width 2 a
        // carriage return ends it, while "12" fills the width and goes alone.
        QByteArray value = QByteArray::number(c.window->currentRow() + c.enterText.toInt());
        if (value.size() < c.width)
            value += '\r';
        Send(value);
        if (IsFocusWindow(c))
            FocusView();
        return;
    }
    if (c.type == OverlayControl::ReportingEdit && CursorOnTopLeft(c)) {
        QByteArray value = toHost(c.window->text());
        if (value.size() < c.rect.right - c.rect.left)
            value += '\r';
        Send(value);
    }
}

bool OverlayControls::BeforeNavigate(int index, const QString& address)
{
    // This prefix marks an answer for the host, so the pane stays where it is. With width 2,
    // "cobol:7" sends "7" and a blank, "cobol:123" sends "12"; off the value position nothing is
    // sent.
    if (!address.startsWith(QLatin1String("cobol:"), Qt::CaseInsensitive))
        return true;
    if (index >= 0 && index < count() && CursorAtValue(*m_controls[index])) {
        QByteArray value = toHost(address.mid(6));
        const int width = m_controls[index]->width;
        if (width) {
            value = padded(value, width).left(width);
        }
        Send(value);
        FocusView();
    }
    return false;
}

bool OverlayControls::NoteClickWithoutFocus(QWidget* watched)
{
    const int index = indexOfWidget(watched);
    if (index < 0)
        return false;
    OverlayControl& c = *m_controls[index];
    // The press has given the focus already: a control that has it takes
    // the click as usual. One that gave it back to the view acts once the
    // host cursor brings the focus back, and not now.
    if (IsFocusWindow(c))
        return false;
    // Returning true swallows the press; ActOnFocus reads the flag later.
    if (c.type == OverlayControl::CheckBox) {
        c.toggleOnFocus = true;
        return true;
    }
    if (c.type == OverlayControl::ComboBox) {
        c.dropOnFocus = true;
        return true;
    }
    return false;
}

// ---- Tab order ----

void OverlayControls::FocusNextControl(int from)
{
    for (int i = from + 1; i < count(); ++i) {
        QWidget* w = m_controls[i]->window->widget();
        if (m_controls[i]->enabled && w->isVisible()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // There is no wrap to the first control: the view takes the focus, unless a held Tab press is
    // left, which then starts again from index -1.
    m_current = -1;
    if (ReplayPendingTabs() == 0)
        FocusView();
}

void OverlayControls::FocusPrevControl(int from)
{
    // From -1, as in the view without a current control, the search starts at the last control.
    const int start = from < 0 ? count() : from;
    for (int i = start - 1; i >= 0; --i) {
        QWidget* w = m_controls[i]->window->widget();
        if (m_controls[i]->enabled && w->isVisible()) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
    }
    m_current = -1;
    if (ReplayPendingTabs() == 0)
        FocusView();
}

int OverlayControls::ReplayPendingTabs()
{
    // Each call uses up one held press; OnControlSetFocus asks for the next. The count changes
    // before the focus moves, because that move can lead back here. The former count tells callers
    // whether a step was made.
    const int before = m_pendingTabs;
    if (m_pendingTabs > 0) {
        --m_pendingTabs;
        FocusNextControl(m_current);
    } else if (m_pendingTabs < 0) {
        ++m_pendingTabs;
        FocusPrevControl(m_current);
    }
    return before;
}

bool OverlayControls::HandleViewTab(bool backwards)
{
    // Without controls the key is left to the caller. While a control waits for the cursor,
    // presses add up, so Tab and then Shift+Tab cancel out.
    if (count() == 0)
        return false;
    if (m_tabsReady) {
        if (backwards)
            FocusPrevControl(m_current);
        else
            FocusNextControl(m_current);
    } else {
        m_pendingTabs += backwards ? -1 : 1;
    }
    return true;
}

bool OverlayControls::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return NoteClickWithoutFocus(qobject_cast<QWidget*>(watched));
    if (event->type() != QEvent::KeyPress)
        return false;
    const int index = indexOfWidget(qobject_cast<QWidget*>(watched));
    if (index < 0)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    OverlayControl& c = *m_controls[index];
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        if (key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier))
            FocusPrevControl(index);
        else
            FocusNextControl(index);
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Moving the focus to the view is what sends a value here, through OnControlKillFocus; a
        // list box sends its choice directly.
        switch (c.type) {
        case OverlayControl::ListBox:
            SendListSelection(index);
            return true;
        case OverlayControl::CheckBox:
        case OverlayControl::ComboBox:
            FocusView();
            return true;
        case OverlayControl::Edit:
        case OverlayControl::ReportingEdit:
            // A multi-row edit takes Enter as a new line until its last row.
            if (auto* text = qobject_cast<QPlainTextEdit*>(c.window->widget());
                text && text->textCursor().blockNumber() + 1 < c.rect.bottom - c.rect.top)
                return false;
            FocusView();
            return true;
        default:
            break;
        }
    }
    // Typing a one-character state sets it rather than toggling, so a second "X" leaves the box
    // checked. The host hears of it when the focus leaves.
    if (c.type == OverlayControl::CheckBox && key->text().size() == 1) {
        const QByteArray typed = toHost(key->text());
        if (c.checkedText.size() == 1 && typed == c.checkedText) {
            c.window->setChecked(true);
            return true;
        }
        if (c.uncheckedText.size() == 1 && typed == c.uncheckedText) {
            c.window->setChecked(false);
            return true;
        }
    }
    return false;
}
