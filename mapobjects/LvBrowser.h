#pragma once

#include "LvRect.h"

// A web page on a map: a pane that opens its stored address when the map
// shows it; the host sends it to another address (Navigate) or gives it a
// page as HTML text (SetHtml). What the host gives while the pane is hidden
// waits until it is shown and repainted.
class CLvBrowser : public CLvRect
{
public:
    CLvBrowser();

    const char* GetClassName() const override { return "CLvBrowser"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    void SetHtml(int mode, const QByteArray& text) override;
    QByteArray GetTypeName() const override { return "Browser"; }
    QByteArray GetXmlAttributes() const override;

    // Host code 116: the pane goes to url (at once while it is shown,
    // else when it is shown again).
    void Navigate(const QByteArray& url);

    int htmlWritten = 0;
    int navigatePending = 0;
    QByteArray pendingHtml;
    QByteArray URLCaption;
    int created = 0;
};

constexpr int kLvBrowserVersion = 1;
