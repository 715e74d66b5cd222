/*
 * Sets up the browser profiles that panes share and the schemes they treat specially.
 * RegisterPaneSchemes() must run before WebProfile() is first called, because making a profile
 * starts the engine. One list of names drives both the registration and the handlers, so a scheme
 * added there gets both.
 */
#include "WebProfiles.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <utility>

namespace {

const char* const kPaneSchemes[] = {"cmd", "cobol", "mailto"};

} // namespace

void RegisterPaneSchemes()
{
    static bool registered = false;
    // The flag is set and its old value tested in one step, so the schemes are registered at most
    // once.
    if (std::exchange(registered, true))
        return;
    for (const char* name : kPaneSchemes) {
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::NoAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

namespace {

// Loads nothing: a pane's page cancels every navigation to these schemes
// before it would load; a subresource that names one fails.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

QWebEngineProfile* MakeProfile(bool noCache)
{
    // Parented to the application, so it outlives every pane's page.
    auto* profile = new QWebEngineProfile(QCoreApplication::instance());
    // A profile made without a storage name is off the record; the cache is therefore held in
    // memory or left out, and cookies end with the program.
    profile->setHttpCacheType(noCache ? QWebEngineProfile::NoCache : QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // The registered pane schemes are known to the engine and so not covered by this policy; the
    // page and the refusing handler deal with them.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    // Installing a handler does not hand over its ownership, so the profile is made its parent.
    // One handler serves all the pane schemes.
    auto* refusing = new RefusingSchemeHandler(profile);
    for (const char* name : kPaneSchemes)
        profile->installUrlSchemeHandler(name, refusing);
    return profile;
}

} // namespace

QWebEngineProfile* WebProfile(bool noCache)
{
    // Both profiles are made on the first call, whichever is asked for. The application object
    // must exist by then, since it becomes their parent.
    static QWebEngineProfile* const cached = MakeProfile(false);
    static QWebEngineProfile* const uncached = MakeProfile(true);
    return noCache ? uncached : cached;
}
