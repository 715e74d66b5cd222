#pragma once

#include <BrowserWindow.h>
#include <WebPane.h>

// The web view of a map's browser pane: the programs' web pane, keeping
// nothing in a cache, that knows whether its page has finished loading.
class MapWebPane : public bp::WebPane, public IBrowserWindow
{
    Q_OBJECT
public:
    explicit MapWebPane(QWidget* parent);

    QWidget* Widget() override { return this; }
    void Navigate(const QUrl& address) override;
    void WriteHtml(const QString& html) override;
    QUrl ShownAddress() const override { return currentUrl(); }
    bool IsLoadComplete() const override { return m_loadComplete; }

private:
    bool m_loadComplete = false;
};
