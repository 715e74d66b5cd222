#pragma once

#include <QByteArray>
#include <QString>

// Host texts, INI values and archive strings are Windows-1252 bytes; widgets
// take QString. Characters that Windows-1252 cannot hold become '?'.
QString FromCp1252(const QByteArray& bytes);
QByteArray ToCp1252(const QString& text);
