/*
 * Picks the state a push button shows and paints its face, from five state pictures or as text on
 * a coloured field. ButtonLook holds pictures and settings: LoadBitmaps decodes the given files
 * and has DeriveMissing fill the gaps, and Draw later reads the result. The window keeps only a
 * reference to a look, works out its state anew at each paint and hands it to Draw. The look must
 * therefore outlive the window.
 */
#include "LvButtonCtrl.h"

#include "PictureRegion.h"

#include <QBuffer>
#include <QPainter>
#include <qdrawutil.h>

int ChooseButtonState(int forced, bool down, bool focused, bool disabled, bool hovered)
{
    if (forced >= kStateUp && forced < kStateCount)
        return forced;
    if (down)
        return kStateDown;
    // Focus ranks above disabled, while an enabled button that is both focused and hovered falls
    // through to mouse-over.
    if (focused && !hovered)
        return kStateFocus;
    if (disabled)
        return kStateDisabled;
    return hovered ? kStateMouseOver : kStateUp;
}

QImage GreyedPicture(const QImage& up)
{
    QImage grey = up.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // The result lies between 128 and 191: a red of 200 gives 128 + 50 = 178. Green and
            // blue play no part.
            const int g = 128 + qRed(line[x]) / 4;
            line[x] = qRgb(g, g, g);
        }
    }
    return grey;
}

bool ButtonLook::LoadBitmaps(const std::array<QBuffer*, kStateCount>& files)
{
    bool ok = true;
    for (int i = 0; i < kStateCount; ++i) {
        // Clearing both first keeps nothing of an earlier load when a file is null or does not
        // decode.
        bitmaps[i] = QImage();
        derived[i] = false;
        if (!files[i])
            continue;
        QImage image;
        if (image.loadFromData(files[i]->data()))
            bitmaps[i] = image.convertToFormat(QImage::Format_RGB32);
        else
            ok = false;
    }
    // Runs after the whole loop, since the copies must come from the up picture just loaded.
    DeriveMissing();
    return ok;
}

void ButtonLook::DeriveMissing()
{
    for (int i = kStateDown; i < kStateCount; ++i) {
        // A state's own picture stays; a derived one is made again, so a changed up picture or
        // border setting reaches it at the next call.
        if (!bitmaps[i].isNull() && !derived[i])
            continue;
        derived[i] = false;
        bitmaps[i] = QImage();
        if (bitmaps[kStateUp].isNull())
            continue;
        // Only a disabled state with borders is greyed; without them it shows the up picture
        // unchanged.
        bitmaps[i] = i == kStateDisabled && drawborders[i] ? GreyedPicture(bitmaps[kStateUp]) : bitmaps[kStateUp];
        derived[i] = true;
    }
}

void ButtonLook::Draw(QPainter& painter, const QRect& rect, int state, const QString& caption, bool focused) const
{
    painter.save();
    if (bitmapbutton)
        drawBitmapFace(painter, rect, state, focused);
    else
        drawTextFace(painter, rect, state, caption, focused);
    if (defaultbutton) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so both shrink
        // by one to keep the frame inside.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

namespace {

void drawEdge(QPainter& painter, const QRect& rect, bool sunken)
{
    qDrawShadePanel(&painter, rect, QPalette(QColor(240, 240, 240)), sunken, 1);
}

void drawFocus(QPainter& painter, const QRect& rect)
{
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(3, 3, -4, -4));
}

} // namespace

void ButtonLook::drawBitmapFace(QPainter& painter, const QRect& rect, int state, bool focused) const
{
    const QImage& picture = bitmaps[state];
    const bool borders = drawborders[state];
    if (!picture.isNull()) {
        QPoint at = rect.topLeft();
        if (borders && state == kStateDown)
            at += QPoint(1, 1);
        if (transparent[state]) {
            // The region is moved by the same offset as the picture, so the pressed shift must
            // already be in the position.
            painter.setClipRegion(OpaqueRegion(picture, transcolor[state]).translated(at), Qt::IntersectClip);
        }
        painter.drawImage(at, picture);
        // Without this the edge and the focus frame below would be cut to the picture's region.
        painter.setClipping(false);
    }
    if (borders) {
        if (state == kStateDown)
            drawEdge(painter, rect, true);
        else if (state == kStateMouseOver || upraised)
            drawEdge(painter, rect, false);
    }
    if (focused || state == kStateFocus)
        drawFocus(painter, rect);
}

void ButtonLook::drawTextFace(QPainter& painter, const QRect& rect, int state, const QString& caption,
                              bool focused) const
{
    if (!transparentbt && faceColor != kNoColor)
        painter.fillRect(rect, ToQColor(faceColor));
    if (state == kStateDown)
        drawEdge(painter, rect, true);
    else if (state == kStateMouseOver || upraised)
        drawEdge(painter, rect, false);
    QRect textRect = rect;
    // The text follows the edge: one pixel down and right when pressed, one up and left when a
    // flat button is hovered.
    if (state == kStateDown)
        textRect.translate(1, 1);
    else if (state == kStateMouseOver && !upraised)
        textRect.translate(-1, -1);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (state == kStateDisabled) {
        // The white copy goes first, one pixel lower and further right, so the grey text lies on
        // top and looks engraved.
        painter.setPen(Qt::white);
        painter.drawText(textRect.translated(1, 1), flags, caption);
        painter.setPen(QColor(0x80, 0x80, 0x80));
    } else {
        painter.setPen(ToQColor(textColor));
    }
    painter.drawText(textRect, flags, caption);
    if (focused || state == kStateFocus)
        drawFocus(painter, rect);
}

CLvButtonCtrl::CLvButtonCtrl(ButtonLook& look, QWidget* parent)
    : QAbstractButton(parent)
    , look_(look)
{
    setAttribute(Qt::WA_Hover);
}

void CLvButtonCtrl::FitToPicture()
{
    const QImage& picture = look_.bitmaps[kStateUp];
    if (look_.bitmapbutton && !picture.isNull() && picture.size() != size())
        resize(picture.size());
    // Repaints even when the size stays the same, because the pictures may have changed.
    update();
}

int CLvButtonCtrl::CurrentState() const
{
    return ChooseButtonState(look_.forcedState, isDown(), hasFocus(), !isEnabled(), look_.mouseOverState);
}

void CLvButtonCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    look_.Draw(painter, rect(), CurrentState(), text(), hasFocus());
}

void CLvButtonCtrl::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    emit focusChanged(true);
}

void CLvButtonCtrl::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    emit focusChanged(false);
}
