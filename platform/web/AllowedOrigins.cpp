#include "AllowedOrigins.h"

namespace {

bool Matches(const QUrl& origin, const QUrl& page)
{
    if (origin.host().isEmpty() || origin.host().compare(page.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (!origin.scheme().isEmpty() && origin.scheme().compare(page.scheme(), Qt::CaseInsensitive) != 0)
        return false;
    return origin.port() == -1 || origin.port() == page.port(page.scheme() == u"https" ? 443 : 80);
}

} // namespace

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
