/*
 * Decides whether a page may talk to the host session by comparing its address with a list of
 * origins. fromSiteSetting() turns the site setting or the given hosts into URLs; once such a list
 * is stored with setOrigins(), allows() goes through it until one origin matches. While the list
 * is empty, only data: pages pass.
 */
#include "AllowedOrigins.h"

#include <SystemSettings.h>

#include <QRegularExpression>

namespace {

bool Matches(const QUrl& origin, const QUrl& page)
{
    if (origin.host().isEmpty() || origin.host().compare(page.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (!origin.scheme().isEmpty() && origin.scheme().compare(page.scheme(), Qt::CaseInsensitive) != 0)
        return false;
    return origin.port() == -1 || origin.port() == page.port(page.scheme() == u"https" ? 443 : 80);
}

QUrl OriginOf(const QByteArray& entry)
{
    const QString text = QString::fromLatin1(entry);
    // The leading "//" makes QUrl read "wardweb:8443" as host and port; without it "wardweb" would
    // be taken for a scheme.
    return QUrl(text.contains(u"://") ? text : QStringLiteral("//") + text);
}

} // namespace

QList<QUrl> AllowedOrigins::fromSiteSetting(const QList<QByteArray>& defaultHosts)
{
    QList<QByteArray> entries = defaultHosts;
    const QString setting = QString::fromLatin1(SystemSettings::value("BrowserCommandHosts", {}));
    // A setting replaces the default hosts and does not add to them; one of blanks only counts as
    // missing.
    if (!setting.trimmed().isEmpty()) {
        entries.clear();
        for (const QString& entry : setting.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts))
            entries.append(entry.toLatin1());
    }
    QList<QUrl> origins;
    for (const QByteArray& entry : entries)
        if (const QUrl origin = OriginOf(entry.trimmed()); !origin.host().isEmpty())
            origins.append(origin);
    return origins;
}

bool AllowedOrigins::allows(const QUrl& page) const
{
    if (page.scheme() == u"data")
        return true;
    if (page.scheme() != u"http" && page.scheme() != u"https")
        return false;
    for (const QUrl& origin : m_origins)
        if (Matches(origin, page))
            return true;
    return false;
}
