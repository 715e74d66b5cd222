#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "LvRect.h"
#include "ObjectCapabilities.h"

// Checks the radio window and unchecks the other button windows of its
// group: from the window back to the one that starts the group, and on to
// the next group start or the first window that is no button.
void CheckRadioInGroup(QAbstractButton* radio);

// A radio button (checked exclusively within its group) or a check box;
// a click reports the new state to the host.
class CLvRadioButton : public CLvRect, public ICurrentSelection
{
public:
    CLvRadioButton();
    ~CLvRadioButton() override;

    const char* GetClassName() const override { return "CLvRadioButton"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    void DrawToDC(MapDC& dc) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    void SetCurSel(int on) override;
    QByteArray GetDescription() override;
    QByteArray GetTypeName() const override { return radio ? "RadioButton" : "CheckBox"; }
    QByteArray GetXmlAttributes() const override;
    QByteArray GetValue() override;

    QAbstractButton* Button() const { return buttonWnd; }

    int radio = 1;
    QByteArray caption = "Radio button";
    int lefttext = 0;

private:
    QPointer<QAbstractButton> buttonWnd;
};

constexpr int kLvRadioButtonVersion = 2;
