#pragma once

#include <QList>
#include <QUrl>

// The sites whose pages may talk to the host session (command addresses,
// status texts). An entry names a host; when it also names a scheme or a
// port, those must match as well. Content that the program itself put into
// a pane (a data: page) is always allowed: no page can navigate a pane to one.
class AllowedOrigins
{
public:
    // The site setting "BrowserCommandHosts": the hosts (or origins, such
    // as "https://wardweb:8443") whose pages may talk to the host session,
    // separated by blanks or commas. Without it, the given hosts (the
    // session's host and the map server).
    static QList<QUrl> fromSiteSetting(const QList<QByteArray>& defaultHosts);

    void setOrigins(const QList<QUrl>& origins) { m_origins = origins; }
    const QList<QUrl>& origins() const { return m_origins; }

    bool allows(const QUrl& page) const;

private:
    QList<QUrl> m_origins;
};
