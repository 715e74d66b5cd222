#pragma once

#include "AllowedOrigins.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

class PageBridge;
class QWebChannel;
class QWebEngineView;
class WebPanePage;

namespace bp {

// A web view of the programs. Its page is made when the pane is first
// shown; what navigate() and setHtml() ask for before that is held (the
// latest request wins) and loaded then. Pages may send command addresses
// (links and navigations, already cancelled) and their window
// status texts only when their origin is allowed; from other pages both are
// ignored and logged. A command address is one to "cmd://" or "cobol:".
class WebPane : public QWidget
{
    Q_OBJECT
public:
    explicit WebPane(QWidget* parent = nullptr);
    ~WebPane() override;

    // Programs that show web panes call this before making their
    // QApplication (the web engine shares the display's drawing contexts).
    static void prepareApplication();

    void navigate(const QUrl& url);
    void setHtml(const QString& html, const QUrl& base = {});
    // The address shown, or the one held for loading.
    QUrl currentUrl() const;
    // Runs a script in the page (e.g. a call of one of its functions); the
    // result is not used. Nothing happens before a page is loaded.
    void runScript(const QString& script);
    void setAllowedOrigins(const QList<QUrl>& origins);
    // No HTTP cache at all for this pane's pages.
    void setNoCache(bool noCache);

signals:
    void commandAddress(const QString& address);
    void statusText(const QString& text);
    void loadFinished(bool ok);
    // Key-down of Escape in the page (the page gets the key as well).
    void escapePressed();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request
    {
        enum Kind { None, Url, Html } kind = None;
        QUrl url;
        QString html;
    };

    void makePage();
    void load(const Request& request);
    void acceptCommandAddress(const QString& address);
    void acceptStatus(const QString& text);
    bool fromAllowedPage(const char* what, const QString& text) const;

    QWebEngineView* m_view = nullptr;
    WebPanePage* m_page = nullptr;
    PageBridge* m_bridge = nullptr;
    QWebChannel* m_channel = nullptr;
    AllowedOrigins m_origins;
    Request m_held;
    bool m_noCache = false;
};

} // namespace bp
