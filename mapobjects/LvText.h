#pragma once

#include "LvRect.h"

// A text area: a rectangle with a word-wrapped, aligned text in its own font
// and colour, and an optional mouse-over look that makes it clickable.
class CLvText : public CLvRect
{
public:
    CLvText();

    const char* GetClassName() const override { return "CLvText"; }
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& newText, int mode) override;
    int SetColors(ColorRef fore, ColorRef back, ColorRef third, int flags) override;
    int GetColors(ColorRef* fore, ColorRef* back, ColorRef* third) override;
    void Enable(int on) override;
    void MatchPaletteColors(const QList<ColorRef>& palette) override;
    // The text is drawn with a font made from logFont at every paint.
    void SetFont(const LogFont*) override {}
    QByteArray GetDescription() override;
    int SetMouseOver(int state) override;
    QByteArray GetTypeName() const override { return "TextArea"; }
    QByteArray GetXmlAttributes() const override;
    QByteArray GetXmlElements() const override;
    QByteArray GetValue() override { return text; }
    void SetOption(const QByteArray& optionText) override;

    // The pointer is over the text and the text is clickable.
    bool WantsHandCursor() const { return mouseOverState && changecolormouse; }
    // logFont and textcolor from the named default font at defaultfont.
    void ApplyNamedFont();

    int sendmoevent = 0;
    QByteArray text;
    int horzalign = 0;
    int vertalign = 0;
    int savedChangeColor = 0;
    ColorRef savedTextColor = 0;
    int hastext = 0;
    int defaultfont = -1;
    int taweight = 1;
    ColorRef textcolor = 0;
    int changecolormouse = 0;
    int defmobg = -1;
    ColorRef mobgcolor = 0;
    int defmobd = -1;
    ColorRef mobdcolor = 0;
    int changemobg = 1;
    int changemobd = 1;

protected:
    void AfterRectScaled(const MapRect& oldRect) override;
    // The text in its place: the part every text area draws.
    void DrawTextPart(MapDC& dc);
};

constexpr int kLvTextVersion = 13;
// The grey of a disabled text area (palette-relative).
constexpr ColorRef kDisabledTextColor = 0x02AAAAAA;
