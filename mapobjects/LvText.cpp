/*
 * Draws a word-wrapped text over the rectangle of its base class and keeps the font, colours and
 * mouse-over look that go with it. SerializeData reads a record by its version and fills in what
 * older ones lack. What a paint shows depends on state set elsewhere: mouseOverState and
 * changecolormouse choose the mouse-over look, Enable swaps the text colour against a saved copy,
 * and ApplyNamedFont takes font and colour from the shared list of default fonts. That list has to
 * be filled before a record naming a font is loaded, or the record's own font stays.
 */
#include "LvText.h"

#include "Cp1252.h"
#include "DefaultFonts.h"
#include "ObjectColors.h"
#include "ObjectFont.h"
#include "ObjectPropertyTables.h"
#include "ObjectXml.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstring>

CLvText::CLvText()
{
    kindText = "text object";
    ID = 1;
    securityexempt = 1;
    taweight = weight;
}

void CLvText::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvTextVersion);
        ar.WriteString(text);
        ar.WriteLogFont(logFont);
        // The order here is the record format: loading reads the same fields one by one, so a new
        // field goes at the end under a higher version.
        for (int v : {horzalign, vertalign, hastext, int(textcolor), taweight, clickoption,
                      changecolormouse, int(mouseOverColor), sendmoevent, defaultfont, defmobg,
                      int(mobgcolor), defmobd, int(mobdcolor), changemobg, changemobd,
                      sendhovertabs})
            ar.WriteInt(v);
        ar.CloseBlock(block);
        return;
    }

    const int version = ar.ReadInt();
    if (version >= 1) {
        text = ar.ReadString();
        logFont = ar.ReadLogFont();
        // A record without a face name gets a complete default font, since the other font fields
        // would mean little without it.
        if (logFont.faceName[0] == 0) {
            std::strcpy(logFont.faceName, "Arial");
            logFont.height = -13;
            logFont.weight = 400;
            logFont.pitchAndFamily = 34;
        }
    }
    if (version >= 4) {
        horzalign = ar.ReadInt();
        vertalign = ar.ReadInt();
    }
    if (version >= 5) {
        hastext = ar.ReadInt();
        textcolor = ColorRef(ar.ReadInt());
        taweight = ar.ReadInt();
    } else {
        // Before version 5 the text had no colour of its own: it takes the frame colour, and the
        // frame and fill are turned off so that the text alone shows.
        hastext = 1;
        weight = 0;
        transparent = 1;
        textcolor = color;
    }
    // Enabling restores this colour, for old records as well.
    savedTextColor = textcolor;
    if (version >= 6) {
        // The number is read from version 6 on to keep the later fields in step, but it sets
        // clickoption for version 6 alone.
        const int clicks = ar.ReadInt();
        if (version == 6 && clicks)
            clickoption = 1;
    }
    if (version >= 7) {
        changecolormouse = ar.ReadInt();
        savedChangeColor = changecolormouse;
        mouseOverColor = ColorRef(ar.ReadInt());
    }
    if (version >= 8)
        sendmoevent = ar.ReadInt();
    if (version >= 9) {
        defaultfont = ar.ReadInt();
        ApplyNamedFont();
    }
    if (version >= 10) {
        defmobg = ar.ReadInt();
        mobgcolor = ColorRef(ar.ReadInt());
        ApplyNamedColor(defmobg, mobgcolor);
    }
    if (version >= 11) {
        defmobd = ar.ReadInt();
        mobdcolor = ColorRef(ar.ReadInt());
        ApplyNamedColor(defmobd, mobdcolor);
    }
    if (version >= 12) {
        changemobg = ar.ReadInt();
        changemobd = ar.ReadInt();
    }
    if (version >= 13)
        sendhovertabs = ar.ReadInt();
    ar.CloseBlock(block);
    if (description.isEmpty())
        description = text;
}

void CLvText::ApplyNamedFont()
{
    // An index outside the list, such as the default -1, means no named font and leaves logFont
    // and textcolor as they are.
    if (defaultfont < 0 || defaultfont >= theDefaultFonts.size())
        return;
    const CDefaultFonts& named = theDefaultFonts[defaultfont];
    logFont = named.GetLogFont();
    textcolor = named.GetColor();
}

void CLvText::Draw(MapDC& dc)
{
    if (drawSuspended)
        return;
    DrawRectangle(dc);
    DrawTextPart(dc);
}

void CLvText::DrawTextPart(MapDC& dc)
{
    // On a printer the text appears when the bit of value 4 is set in printoption; on the screen
    // that bit plays no part.
    if (!hastext || (dc.printing && !(printoption & 4)))
        return;
    QPainter& p = dc.painter;
    p.save();
    QColor ink = ToQColor(textcolor);
    const QRect area = rect.ToQRect();
    if (mouseOverState && changecolormouse) {
        // The mouse-over fill comes before the text and covers the normal background, so moving it
        // further down would hide the text.
        if (changemobg)
            p.fillRect(area, ToQColor(mobgcolor));
        if (mochangetext)
            ink = ToQColor(mouseOverColor);
        if (changemobd) {
            p.setPen(QPen(ToQColor(mobdcolor), 1));
            p.setBrush(Qt::NoBrush);
            // A one-pixel pen draws the right and bottom lines one pixel beyond the given size, so
            // the rectangle is made smaller by one to stay inside the area.
            p.drawRect(area.adjusted(0, 0, -1, -1));
        }
    }
    // The text keeps clear of the frame by its weight; a negative weight counts as no frame.
    const int inset = std::max(weight, 0);
    QRect textRect = rect.Normalized().Inflated(-inset, -inset).ToQRect();
    p.setFont(MakeFont(logFont, fontInPoints));
    p.setPen(ink);
    int flags = Qt::TextWordWrap | Qt::AlignTop;
    flags |= horzalign == 1 ? Qt::AlignHCenter : horzalign == 2 ? Qt::AlignRight : Qt::AlignLeft;
    const QString shown = FromCp1252(text);
    // The height is measured with the same wrapping as the drawing. In an area 100 high starting
    // at 0, a text 40 high starts at 30 when centred and at 60 when at the bottom. A text as high
    // as the area or higher stays at the top, so its beginning is what remains visible.
    const int textHeight = p.boundingRect(textRect, flags, shown).height();
    if (textHeight < textRect.height()) {
        if (vertalign == 1)
            textRect.setTop(textRect.top() + (textRect.height() - textHeight) / 2);
        else if (vertalign == 2)
            textRect.setTop(textRect.bottom() + 1 - textHeight);
    }
    p.drawText(textRect, flags, shown);
    p.restore();
}

int CLvText::SetText(const QByteArray& newText, int)
{
    if (newText == text)
        return 0;
    text = newText;
    return 1;
}

// The bits 1, 2 and 4 of flags choose text, background and frame colour. The view's palette is
// realised once at the end, and just when a chosen colour really differs.
int CLvText::SetColors(ColorRef fore, ColorRef back, ColorRef third, int flags)
{
    bool changed = false;
    auto set = [&changed](ColorRef& target, ColorRef value) {
        if (target != value) {
            target = value;
            changed = true;
        }
    };
    if (flags & 1)
        set(textcolor, fore);
    if (flags & 2)
        set(bgcolor, back);
    if (flags & 4)
        set(color, third);
    if (changed && view)
        view->RealizeMapPalette();
    return changed ? 1 : 0;
}

// The result uses the same bits as SetColors: 7 for an opaque, framed text, 1 for a transparent
// one without a frame. The colours whose bit is missing are not written, so the caller must test
// the bits first.
int CLvText::GetColors(ColorRef* fore, ColorRef* back, ColorRef* third)
{
    *fore = textcolor;
    int result = 1;
    if (!transparent) {
        *back = bgcolor;
        result |= 2;
    }
    if (weight != 0) {
        *third = color;
        result |= 4;
    }
    return result;
}

// Disabling greys the text and stops the mouse-over look. The saved copies are left alone here, so
// disabling twice still restores the right values later.
void CLvText::Enable(int on)
{
    CLvRect::Enable(on);
    if (on) {
        changecolormouse = savedChangeColor;
        textcolor = savedTextColor;
    } else {
        textcolor = kDisabledTextColor;
        changecolormouse = 0;
    }
    SetEnabledState(on);
}

void CLvText::MatchPaletteColors(const QList<ColorRef>& palette)
{
    CLvRect::MatchPaletteColors(palette);
    for (ColorRef* c : {&textcolor, &mouseOverColor, &mobgcolor, &mobdcolor})
        *c = MatchPaletteColor(*c, palette);
}

QByteArray CLvText::GetDescription()
{
    if (!description.isEmpty())
        return description;
    if (!helptext.isEmpty())
        return helptext;
    return text;
}

// Keeps no state: the answer is whether the mouse-over colours differ from the normal ones in at
// least one of text, background and frame.
int CLvText::SetMouseOver(int)
{
    if (!hastext || !changecolormouse)
        return 0;
    return textcolor != mouseOverColor || bgcolor != mobgcolor || color != mobdcolor;
}

QByteArray CLvText::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes();
    AppendXmlAttributes(out, TextPropertyTable(), *this);
    return out;
}

QByteArray CLvText::GetXmlElements() const
{
    return hastext ? FontXmlElement(logFont) : QByteArray();
}

void CLvText::SetOption(const QByteArray& optionText)
{
    CLvRect::SetOption(optionText);
    int option, value;
    if (!ParseOption(optionText, &option, &value))
        return;
    if (option == 4) {
        sendmoevent = value;
    } else if (option == 6) {
        defaultfont = value;
        ApplyNamedFont();
    }
}

// Widens the rectangle to the right when the scaled one is too narrow for its text; it never
// shrinks it. Below two line heights the whole text counts as one line: with a font 16 high, a
// rectangle 31 high is measured that way, and one 32 high by its widest line plus 2. The value
// comes from GetValue, so a derived class with its own value is measured by that.
void CLvText::AfterRectScaled(const MapRect&)
{
    const QByteArray value = GetValue();
    if (value.isEmpty())
        return;
    const QFontMetrics metrics(MakeFont(logFont, fontInPoints));
    const QString shown = FromCp1252(value + ' ');
    const std::int64_t width = rect.Width();
    const std::int64_t height = rect.Height();
    if (height < 2 * std::int64_t(metrics.height())) {
        const int textWidth = metrics.horizontalAdvance(shown);
        // The sum is made in 64 bits and then clamped, because a left edge near the end of the
        // range would overflow an int.
        if (width < textWidth)
            rect.right = MapRect::Clamp(std::int64_t(rect.left) + textWidth);
        return;
    }
    int widest = 0;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (width < widest)
        rect.right = MapRect::Clamp(std::int64_t(rect.left) + widest + 2);
}
