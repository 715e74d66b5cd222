#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "LvRect.h"
#include "ObjectCapabilities.h"
#include "PendingOperations.h"
#include "TreeWindow.h"

// The tree of a map: the host builds it from items of three fields (key,
// parent key, text); a selection the user makes is reported by key.
class CLvTreeCtrl : public CLvRect, public IStringSelection, public IItemList
{
public:
    ~CLvTreeCtrl() override;

    const char* GetClassName() const override { return "CLvTreeCtrl"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    void SelectString(const QByteArray& text) override;
    void AddItem(int position, const QByteArray& text) override;
    void DeleteItem(int position, const QByteArray& text) override;
    QByteArray GetTypeName() const override { return "TreeControl"; }
    QByteArray GetXmlAttributes() const override;
    QByteArray GetValue() override;

    int GetHostSelection() const { return hostSelection; }
    // The key of the first record of the item; empty when none.
    QByteArray GetItemText(int item) const;
    // The item of the first record with that key; -1 when none.
    int FindItemByKey(const QByteArray& key) const;
    CTreeWindow* TreeWindow() const { return treeWindow; }

    struct ItemKey
    {
        std::string key;
        int item; // the tree window's item id
    };
    std::vector<ItemKey> itemKeys;
    int AutoExpand = 1;
    int keyboardnotify = 0;
    int hostSelection = 0;

private:
    // Takes one item's fields from text at pos (the third ends at a line
    // feed or the end); false when fewer than two line feeds remain.
    bool InsertNext(const QByteArray& text, qsizetype& pos);
    void ForgetDescendants(int item);

    QPointer<CTreeWindow> treeWindow;
    PendingOperations pending;
};

constexpr int kLvTreeCtrlVersion = 1;
