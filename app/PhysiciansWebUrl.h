#pragma once

#include <QByteArray>

// A host's web address with this window's label "wr-<id>-." right after
// "//": a label that the address already carries there is replaced, so
// repeated addresses keep exactly one; "wr-" elsewhere in the address is
// left alone. Without a window id only the old label goes.
QByteArray WithWindowIdLabel(const QByteArray& address, const QByteArray& windowId);
