/*
 * Shows web pages in a widget and passes on their command addresses and status texts. navigate()
 * and setHtml() both go through load(), which holds the request until showEvent() has made the
 * page. Page messages arrive either through the bridge of the injected script or as navigations
 * the page has cancelled, and both ways pass fromAllowedPage() before a signal goes out. View,
 * bridge and channel last as long as the pane, while the page is replaced when the cache mode
 * changes.
 */
#include "WebPane.h"

#include "PageBridge.h"
#include "PageBridgeScript.h"
#include "WebPanePage.h"
#include "WebProfiles.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWebPane, "brindlepax.web")

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// In an AddressSanitizer build: the web engine, which runs inside every
// program that shows a web pane, frees some of its objects with a sized
// delete of another type than it made them with, which the sanitizer stops
// at. That one check is off in these programs; every other check stays.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif
#endif

namespace bp {

WebPane::WebPane(QWidget* parent)
    : QWidget(parent), m_bridge(new PageBridge(this)), m_channel(new QWebChannel(this))
{
    // This has to come before the view is made, since the engine takes no new schemes once it has
    // started. It does nothing when prepareApplication() has already run.
    RegisterPaneSchemes();
    m_view = new QWebEngineView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->installEventFilter(this);
    m_channel->registerObject(PageBridge::channelName(), m_bridge);
    connect(m_bridge, &PageBridge::commandAddressReported, this, &WebPane::acceptCommandAddress);
    connect(m_bridge, &PageBridge::statusReported, this, &WebPane::acceptStatus);
}

WebPane::~WebPane()
{
    // The page goes before the view that shows it.
    if (m_page) {
        m_view->setPage(nullptr);
        delete m_page;
    }
}

void WebPane::prepareApplication()
{
    RegisterPaneSchemes();
    // Qt needs this attribute set before the application object exists, which is why the method is
    // static and needs no pane.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void WebPane::navigate(const QUrl& url)
{
    load({Request::Url, url, {}});
}

void WebPane::setHtml(const QString& html, const QUrl& base)
{
    load({Request::Html, base, html});
}

QUrl WebPane::currentUrl() const
{
    // Before the first show the held request answers; for held HTML that is its base address.
    return m_page ? m_page->url() : m_held.url;
}

void WebPane::runScript(const QString& script)
{
    if (m_page)
        m_page->runJavaScript(script);
}

void WebPane::setAllowedOrigins(const QList<QUrl>& origins)
{
    m_origins.setOrigins(origins);
}

void WebPane::setNoCache(bool noCache)
{
    if (noCache == m_noCache)
        return;
    m_noCache = noCache;
    if (!m_page)
        return;
    // A page keeps the profile it was made with, so a new cache mode needs a new page, into which
    // the shown address is loaded again. Before the first show, storing the flag is enough, as
    // makePage() reads it.
    const QUrl shown = m_page->url();
    makePage();
    if (!shown.isEmpty())
        load({Request::Url, shown, {}});
}

void WebPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding the pane and showing it again keeps the page and what it displays.
    if (m_page)
        return;
    makePage();
    const Request held = std::exchange(m_held, {});
    if (held.kind != Request::None)
        load(held);
}

bool WebPane::eventFilter(QObject* watched, QEvent* event)
{
    // The view draws and takes keys through child widgets it makes itself.
    if (watched == m_view && event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit escapePressed();
    }
    // The base filter returns false, so the key still travels on to the page.
    return QWidget::eventFilter(watched, event);
}

// Makes the page for the current cache mode and puts it into the view. Channel and script are
// attached before anything is loaded, so the first document already has its bridge. The same
// channel and bridge object serve each new page.
void WebPane::makePage()
{
    WebPanePage* old = m_page;
    m_page = new WebPanePage(WebProfile(m_noCache), this);
    m_page->setWebChannel(m_channel);
    m_page->scripts().insert(PageBridgeScript());
    // fromAllowedPage() judges the address of the main page, which tells nothing about the origin
    // of a frame inside it, so a command from a frame is dropped here.
    connect(m_page, &WebPanePage::commandNavigation, this, [this](const QString& address, bool mainFrame) {
        if (mainFrame)
            acceptCommandAddress(address);
        else
            qCWarning(lcWebPane) << "command address from a frame ignored:" << address;
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebPane::loadFinished);
    m_view->setPage(m_page);
    // The page's parent is the pane, not the view, so setPage() does not delete the old page. It
    // goes only after the view has switched to the new one; on the first call it is null and the
    // delete does nothing.
    delete old;
}

void WebPane::load(const Request& request)
{
    if (!m_page) {
        m_held = request;
        return;
    }
    // A request of kind None does not get here, as showEvent() filters it out; what is not HTML is
    // therefore an address.
    if (request.kind == Request::Html)
        m_page->setHtml(request.html, request.url);
    else
        m_page->load(request.url);
}

void WebPane::acceptCommandAddress(const QString& address)
{
    if (fromAllowedPage("command address", address))
        emit commandAddress(address);
}

void WebPane::acceptStatus(const QString& text)
{
    if (fromAllowedPage("status text", text))
        emit statusText(text);
}

bool WebPane::fromAllowedPage(const char* what, const QString& text) const
{
    // Without a page the address is empty, and allows() refuses it because its scheme is none of
    // data, http and https.
    const QUrl page = m_page ? m_page->url() : QUrl();
    if (m_origins.allows(page))
        return true;
    qCWarning(lcWebPane).noquote() << what << "from a page of an origin not allowed ignored:"
                                   << page.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery) << text;
    return false;
}

} // namespace bp
