/*
 * Runs a radio button or check box as a real button window over the map and paints a likeness of
 * it onto a device context. The radio flag picks the window class in Create, so it has to be set
 * before then. Groups are not stored as lists: Create marks the window that starts one, and
 * CheckRadioInGroup finds the members from the order of the parent's child windows. Clicks and
 * SetCurSel both go through that function, while the checked state itself lives in the window.
 */
#include "LvRadioButton.h"

#include "CaptionText.h"
#include "CheckButtonWindow.h"
#include "Cp1252.h"
#include "ObjectPropertyTables.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

const char* const kGroupStart = "mapGroupStart";

QAbstractButton* asButton(QObject* o)
{
    return qobject_cast<QAbstractButton*>(o);
}

} // namespace

// Walks back to the group's start, then forward to its end. With children A (start), B, C, D
// (start), checking C steps back to A, sets A, B and C, and stops at D. Null entries end the walk
// in both directions, so non-button windows must stay in the list.
void CheckRadioInGroup(QAbstractButton* radio)
{
    QWidget* parent = radio->parentWidget();
    if (!parent) {
        radio->setChecked(true);
        return;
    }
    QList<QAbstractButton*> windows;
    for (QObject* o : parent->children())
        if (o->isWidgetType())
            windows.append(asButton(o)); // null for a window that is no button
    qsizetype start = windows.indexOf(radio);
    while (start > 0 && windows[start] && !windows[start]->property(kGroupStart).toBool() && windows[start - 1])
        --start;
    for (qsizetype i = start; i < windows.size() && windows[i]; ++i) {
        // The first window usually carries the mark itself, so only later marks end the group.
        if (i > start && windows[i]->property(kGroupStart).toBool())
            break;
        windows[i]->setChecked(windows[i] == radio);
    }
}

CLvRadioButton::CLvRadioButton()
{
    kindText = "radio button";
    focusable = 1;
}

CLvRadioButton::~CLvRadioButton()
{
    // The parent widget may have deleted the window already; the QPointer is then null and the
    // delete does nothing.
    delete buttonWnd.data();
}

void CLvRadioButton::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvRadioButtonVersion);
        ar.WriteString(caption);
        ar.WriteInt(radio);
        ar.WriteInt(lefttext);
        ar.CloseBlock(block);
        return;
    }
    const int v = ar.ReadInt();
    if (v >= 1) {
        caption = ar.ReadString();
        radio = ar.ReadInt();
    }
    // Version 1 records end after radio, so lefttext keeps the value it had.
    if (v >= 2)
        lefttext = ar.ReadInt();
    ar.CloseBlock(block);
}

int CLvRadioButton::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    if (!parent)
        return 0;
    QAbstractButton* button = radio ? static_cast<QAbstractButton*>(new MapRadioWindow(parent))
                                    : static_cast<QAbstractButton*>(new MapCheckBoxWindow(parent));
    // Qt's own exclusivity would treat all radio buttons of the parent as one group and refuse to
    // uncheck the checked one, which CheckRadioInGroup depends on.
    button->setAutoExclusive(false);
    button->setText(FromCp1252(caption));
    button->setProperty(kGroupStart, group != 0);
    if (lefttext)
        button->setLayoutDirection(Qt::RightToLeft);
    buttonWnd = button;
    AttachWindow(button, visibleNow);
    // Qt emits clicked for clicks but not for setChecked, so SetCurSel sends no event. With the
    // button as context, the connection ends with the window.
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        // The group is settled before the event goes out, so the host sees the final states.
        if (radio)
            CheckRadioInGroup(buttonWnd);
        if (IsEnabled())
            SendEvent(buttonWnd->isChecked() ? 100 : 101);
    });
    return 1;
}

int CLvRadioButton::SetText(const QByteArray& text, int)
{
    if (text == caption)
        return 0;
    caption = text;
    if (buttonWnd)
        buttonWnd->setText(FromCp1252(caption));
    return 1;
}

void CLvRadioButton::SetCurSel(int on)
{
    if (!buttonWnd)
        return;
    // A radio button becomes the checked one whatever on holds; a check box takes its state from
    // on.
    if (radio)
        CheckRadioInGroup(buttonWnd);
    else
        buttonWnd->setChecked(on != 0);
}

QByteArray CLvRadioButton::GetValue()
{
    return buttonWnd && buttonWnd->isChecked() ? "1" : "0";
}

QByteArray CLvRadioButton::GetDescription()
{
    if (!description.isEmpty())
        return description;
    return helptext.isEmpty() ? WithoutMnemonics(caption) : helptext;
}

void CLvRadioButton::Draw(MapDC& dc)
{
    if (!drawSuspended)
        CLvObject::Draw(dc);
}

void CLvRadioButton::DrawToDC(MapDC& dc)
{
    QPainter& p = dc.painter;
    p.save();
    p.setPen(ToQColor(mouseOverState ? mouseOverColor : color));
    const QRect r = rect.ToQRect();
    // The 13 pixel box is centred vertically: top 100 and height 20 put it at 103.
    const int boxTop = r.top() + (r.height() - 13) / 2;
    QRect box(r.left(), boxTop, 13, 13);
    QRect text = r.adjusted(13 + 4, 0, 0, 0);
    if (lefttext) {
        // QRect::right() is the last pixel inside, hence the + 1. With left 10 and width 100 the
        // box starts at 93 and leaves 4 pixels free at the right.
        box.moveLeft(r.right() + 1 - 17);
        text = r;
    }
    p.drawText(text, Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, FromCp1252(caption));
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    if (radio)
        p.drawEllipse(box.adjusted(0, 0, -1, -1));
    else
        p.drawRect(box.adjusted(0, 0, -1, -1));
    if (buttonWnd && buttonWnd->isChecked()) {
        p.setBrush(Qt::black);
        if (radio)
            p.drawEllipse(box.adjusted(4, 4, -5, -5));
        else {
            // Counted from the box corner, the tick runs from (3, 6) to (6, 9) and up to (9, 3).
            p.drawLine(box.left() + 3, box.center().y(), box.center().x(), box.bottom() - 3);
            p.drawLine(box.center().x(), box.bottom() - 3, box.right() - 3, box.top() + 3);
        }
    }
    p.restore();
}

QByteArray CLvRadioButton::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, RadioButtonPropertyTable(), *this);
    return out;
}
