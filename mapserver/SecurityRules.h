#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The server's answer to "GetSec" from a map's security file and the user's
// groups: "nosec\n" when the map has no enabled security; otherwise the
// user's set-security permission (1 or 0), then per object its ID and level
// (2 full, 1 read only, 0 none). An object without lists of its own takes
// the map's level.
QByteArray EvaluateSecurity(const QByteArray& securityFile, const QByteArrayList& groups);
