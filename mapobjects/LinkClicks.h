#pragma once

#include <QByteArray>
#include <QString>

class QTextEdit;

// Link detection of a rich edit field on a map: a left click on a link in
// its text opens that link with the desktop (only web and mail links open;
// others are refused and logged). Nothing is sent to the host.
void OpenLinksOnClick(QTextEdit& edit);

// The link in text that covers position; empty when none does. A link is
// a "scheme://" or "mailto:" address up to the next blank.
QString LinkAt(const QString& text, int position);
