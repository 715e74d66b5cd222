#pragma once

#include <QByteArrayList>
#include <QPointer>

#include "ListWindow.h"
#include "LvRect.h"
#include "ObjectCapabilities.h"
#include "PendingOperations.h"

// A list box on a map: lines from the map or the host; the user's
// selections are reported by item text, position or a hidden key.
class CLvListBox : public CLvRect,
                   public IStringSelection,
                   public ICurrentSelection,
                   public IItemSelection,
                   public IItemList
{
public:
    CLvListBox();
    ~CLvListBox() override;

    const char* GetClassName() const override { return "CLvListBox"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    void DrawToDC(MapDC& dc) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    void SelectItem(const QByteArray& text, int on) override;
    void SelectString(const QByteArray& text) override;
    void SetSel(int index, int on) override;
    void SetCurSel(int index) override;
    void AddItem(int position, const QByteArray& text) override;
    void DeleteItem(int position, const QByteArray& text) override;
    void SetFont(const LogFont* from) override;
    QByteArray GetTypeName() const override { return "ListBox"; }
    QByteArray GetXmlAttributes() const override;
    QByteArray GetXmlElements() const override;
    QByteArray GetValue() override;

    int GetSendOption() const { return sendoption; }
    // The items the box shows now (its window's, else the stored ones).
    QByteArrayList ShownItems() const;
    CListWindow* ListBox() const { return listCtrl; }
    // Enter in the box: the current item is reported as chosen (selected or
    // deselected in a multiple-selection box).
    void ReportEnter();
    // Shows these items in place of the window's (when there is a window).
    void ShowItems(const QByteArrayList& lines);

    QByteArrayList keys;
    QByteArrayList items;
    int sendoption = 0;
    int multiselect = 0;
    int checklist = 0;
    int defaultfont = -1;

private:
    int FindItem(const QByteArray& text) const;
    QByteArray ValueOf(int index) const;
    void Report(int code, int index);
    // The current item with the code (a selection 3, a choice 7); in a
    // multiple-selection box as selected (4) or deselected (5).
    void ReportCurrent(int code);
    void InsertLine(int at, const QByteArray& text);
    // The column is as wide as the widest item, so that long items scroll.
    void FitColumn(const QString& text);

    QPointer<CListWindow> listCtrl;
    PendingOperations pending;
    bool hostSelecting = false;
};

constexpr int kLvListBoxVersion = 3;
