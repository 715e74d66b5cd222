#pragma once

#include <QByteArray>

// Opens a link that the host or a map supplied with the desktop's handler
// (xdg-open, found on PATH). Only http, https and mailto links are opened;
// any other scheme is refused and logged, so that outside input cannot
// start local files or programs. True when the handler was started.
bool OpenWebLink(const QByteArray& address);

// The same, for callers that must tell whether the link really opened: the
// handler is given a few seconds to report; true when it ended successfully
// or still runs (a browser it started in front), false when it was refused,
// not started or failed ("no method available").
bool OpenWebLinkAndConfirm(const QByteArray& address);
