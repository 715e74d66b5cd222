#pragma once

#include <QByteArrayList>
#include <QPointer>
#include <optional>

#include "LvRect.h"
#include "MapComboBox.h"
#include "ObjectCapabilities.h"

// The drop-down list of a map: items stored in the map or filled by the
// host; a selection the user changed is reported when the box loses the
// focus, as the item text or the item number.
class CLvCombo : public CLvRect, public IStringSelection, public ICurrentSelection, public IItemList
{
public:
    CLvCombo();
    ~CLvCombo() override;

    const char* GetClassName() const override { return "CLvCombo"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    void SelectString(const QByteArray& text) override;
    void SetCurSel(int index) override;
    void AddItem(int position, const QByteArray& text) override;
    void DeleteItem(int position, const QByteArray& text) override;
    void ApplyFont() override;
    void SetFont(const LogFont* from) override;
    QByteArray GetTypeName() const override { return "ComboBox"; }
    QByteArray GetXmlAttributes() const override;
    QByteArray GetXmlElements() const override;
    QByteArray GetValue() override;
    void OnChangedRect() override;

    int GetSendOption() const { return sendoption; }
    int IsChangePending() const { return changePending; }
    // The items the box shows now (the window's, or those kept for it).
    QByteArrayList ShownItems() const;
    int CurrentIndex() const;
    MapComboBox* Window() const { return comboWindow; }
    // The window's items replaced by these (none while there is no window).
    void SetWindowItems(const QByteArrayList& list);

    QByteArrayList items;
    int sendoption = 0;
    int droplistitems = 10;
    int changePending = 0;
    int defaultfont = -1;

private:
    // Items and selection of the host's operations before the window exists.
    QByteArrayList& pendingItems();
    void FitHeight();
    void ReportSelection();
    QByteArray ValueOf(int index) const;

    QPointer<MapComboBox> comboWindow;
    std::optional<QByteArrayList> pending;
    std::optional<int> pendingSelection;
};

constexpr int kLvComboVersion = 4;
