#pragma once

#include <QPointer>

#include "LvRect.h"
#include "ObjectCapabilities.h"

class IBrowserWindow;

// A web page on a map: a pane that opens its stored address when the map
// shows it; the host sends it to another address (Navigate) or gives it a
// page as HTML text (SetHtml). What the host gives while the pane is hidden
// waits until it is shown and repainted.
class CLvBrowser : public CLvRect, public IHtmlContent
{
public:
    CLvBrowser();
    ~CLvBrowser() override;

    const char* GetClassName() const override { return "CLvBrowser"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    void SetVisibleState(int on, int containerChange) override;
    void SetHtml(int mode, const QByteArray& text) override;
    QByteArray GetTypeName() const override { return "Browser"; }
    QByteArray GetXmlAttributes() const override;
    // The address the pane shows.
    QByteArray GetValue() override;

    // Host code 116: the pane goes to url (at once while it is shown or
    // done loading, else at its next repaint).
    void Navigate(const QByteArray& url);
    // The map view painted the pane's place: a shown pane takes what waits
    // for it and, on a tab page, comes up over the windows around it.
    void RefreshOnPaint();

    int htmlWritten = 0;
    int navigatePending = 0;
    QByteArray pendingHtml;
    QByteArray URLCaption;
    int created = 0;

private:
    // The web view while its window lives.
    IBrowserWindow* Pane() const { return paneWindow ? browserCtrl : nullptr; }
    void NavigateNow();
    void WriteHtml();

    IBrowserWindow* browserCtrl = nullptr;
    QPointer<QWidget> paneWindow;
};

constexpr int kLvBrowserVersion = 1;
