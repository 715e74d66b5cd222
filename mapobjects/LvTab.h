#pragma once

#include <QByteArrayList>
#include <QPointer>
#include <QTabBar>

#include "LvRect.h"
#include "ObjectCapabilities.h"

// A tab control on a map: its pages are labels; the objects of the map
// name the page they stand on. A page the user chooses is reported; a page
// the host sets is not.
class CLvTab : public CLvRect,
               public IStringSelection,
               public ICurrentSelection,
               public IItemSelection
{
public:
    CLvTab();
    ~CLvTab() override;

    const char* GetClassName() const override { return "CLvTab"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    void SelectItem(const QByteArray& text, int on) override;
    void SelectString(const QByteArray& text) override;
    void SetSel(int index, int on) override;
    void SetCurSel(int index) override;
    QByteArray GetTypeName() const override { return "TabControl"; }
    QByteArray GetValue() override;

    int IsChangePending() const { return changePending; }
    QTabBar* TabBar() const { return tabCtrl; }

    QByteArrayList pages{"Tab"};
    int changePending = 0;
    int tabStyle = 0;

private:
    QPointer<QTabBar> tabCtrl;
};

constexpr int kLvTabVersion = 3;
