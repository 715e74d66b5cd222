#pragma once

#include <QPolygon>

#include "LvObject.h"

// A straight line from (rect.left, rect.top) to (rect.right, rect.bottom);
// the rectangle holds the two end points as drawn and is never normalised.
class CLvLine : public CLvObject
{
public:
    CLvLine();

    const char* GetClassName() const override { return "CLvLine"; }
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    void MakeBorderRegion(QRegion& region, const MapRect& r, int width) override;
    void GetBoundsRect(MapRect& out) override;
    void MakeOutlineRegion(QRegion& region) override { MakeBorderRegion(region, rect, 1); }
    int HitTest(int x, int y) override;
    void GetModifyPointers(int handle, int** x, int** y) override;
    int EditProperties() override { return 1; }
    QByteArray GetTypeName() const override { return "Line"; }
    QByteArray GetXmlAttributes() const override { return CLvObject::GetXmlAttributes() + " "; }

private:
    // A vertical or horizontal line (or a point) has a box as outline, any
    // other line the band along the segment.
    static bool IsStraight(const MapRect& r);
    static MapRect StraightBox(const MapRect& r, int w);
    static QPolygon OutlinePolygon(const MapRect& r, int w);};

constexpr int kLvLineVersion = 1;
// The class library's four-way tracking cursor.
constexpr int kTrackMoveCursor = 30987;
