#pragma once

#include "LvObject.h"

// A rectangle on a map (a frame with an optional filled background), and
// the base of every map object except the line.
class CLvRect : public CLvObject
{
public:
    CLvRect();

    const char* GetClassName() const override { return "CLvRect"; }
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    void MakeBorderRegion(QRegion& region, const MapRect& r, int width) override;
    int HitTest(int x, int y) override;
    void GetModifyPointers(int handle, int** x, int** y) override;
    int EditProperties() override { return 1; }
    void MatchPaletteColors(const QList<ColorRef>& palette) override;
    QByteArray GetTypeName() const override { return "Rectangle"; }
    QByteArray GetXmlAttributes() const override;

    // Host code 114: the first character names the option, the last one
    // gives its value.
    virtual void SetOption(const QByteArray& text);
    // Design time: drops the handle regions and, when build is set, makes
    // the nine of them anew.
    virtual void BuildHandleRegions(int build);

    int transparent = 0;
    ColorRef bgcolor = 0;
    int defaultbg = -1;
    int fixedWidth = 0;
    int fixedHeight = 0;
    int savedWeight = 1;

protected:
    // Frame and fill as the rectangle draws them (text areas draw on top).
    void DrawRectangle(MapDC& dc);
    // The smallest distance from the point to the four edges.
    int EdgeDistance(int x, int y) const;
    // 0 inside the normalised rectangle, else the edge distance.
    int FilledHitTest(int x, int y) const;
    // Option number and value of a SetOption text; false when it has none.
    static bool ParseOption(const QByteArray& text, int* option, int* value);
};

constexpr int kLvRectVersion = 2;
