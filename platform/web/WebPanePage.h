#pragma once

#include <QWebEnginePage>

// A pane's page: it cancels every navigation to a command address (a
// "cmd://" or "cobol:" one) and reports it, hands mailto links and every
// request for a new window to the desktop's browser (http, https and mailto
// only), and refuses navigations that a page starts towards local files.
class WebPanePage : public QWebEnginePage
{
    Q_OBJECT
public:
    WebPanePage(QWebEngineProfile* profile, QObject* parent);

signals:
    // A cancelled navigation to a command address: the address as the
    // engine gives it (scheme and host part in lower case; clicked links
    // reach the pane with the page's own spelling through its bridge
    // script) and whether the main frame asked for it.
    void commandNavigation(const QString& address, bool mainFrame);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
