#pragma once

#include <QFont>
#include <QString>

#include "Gdi.h"

// The Linux face that stands in for a Windows face name: the metric-compatible
// Liberation fonts for Arial, Courier New, Times New Roman and MS Sans Serif;
// other names are kept.
QString LinuxFaceFor(const QString& windowsFace);

// A QFont for a LOGFONT (negative height: character height in pixels).
QFont FontFromLogFont(const LogFont& logFont);
