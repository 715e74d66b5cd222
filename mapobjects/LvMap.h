#pragma once

#include "LvRect.h"

// A map embedded in the current one: naming a map (by the host, or when
// the object is created with autoload) merges that map's objects at the
// object's place; through the host session the sub-map is asked of the
// host first. Nesting stops at kMaxMapNesting maps, and a map that holds
// itself is loaded once.
class CLvMap : public CLvRect
{
public:
    static constexpr int kMaxMapNesting = 8;

    CLvMap();

    const char* GetClassName() const override { return "CLvMap"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    void Draw(MapDC&) override {} // no look of its own
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    QByteArray GetTypeName() const override { return "MapControl"; }
    QByteArray GetXmlAttributes() const override;
    QByteArray GetValue() override { return mapname; }

    int autoload = 0;
    QByteArray mapname;
    int awaitingHostMap = 0;

private:
    void Merge();
};

constexpr int kLvMapVersion = 1;
