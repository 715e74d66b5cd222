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
    void setOrigins(const QList<QUrl>& origins) { m_origins = origins; }
    const QList<QUrl>& origins() const { return m_origins; }

    bool allows(const QUrl& page) const;

private:
    QList<QUrl> m_origins;
};
