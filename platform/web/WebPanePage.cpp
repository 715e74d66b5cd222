/*
 * Sorts the navigations of a pane's page before the engine loads them. Command addresses become a
 * signal, mailto links go to the desktop, local files are refused unless the program asked for
 * them, and the rest follows the engine's default.
 */
#include "WebPanePage.h"

#include <ShellOpen.h>

#include <QLoggingCategory>
#include <QWebEngineNewWindowRequest>

Q_LOGGING_CATEGORY(lcWebPage, "brindlepax.web")

WebPanePage::WebPanePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest& request) {
        OpenWebLink(request.requestedUrl().toEncoded());
    });
}

bool WebPanePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const QString scheme = url.scheme();
    // QUrl keeps schemes in lower case, so an exact comparison also catches "CMD:".
    if (scheme == u"cmd" || scheme == u"cobol") {
        emit commandNavigation(url.toString(QUrl::FullyEncoded), isMainFrame);
        return false;
    }
    if (scheme == u"mailto") {
        OpenWebLink(url.toEncoded());
        return false;
    }
    // Loads requested by the program count as typed, so WebPane::navigate() can still open a local
    // file.
    if (scheme == u"file" && type != NavigationTypeTyped) {
        qCWarning(lcWebPage) << "a page's navigation to a local file was refused:" << url;
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}
