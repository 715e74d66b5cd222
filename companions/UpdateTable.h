#pragma once

#include <QString>
#include <QStringList>

// The program files that an update may replace, in the order they are
// installed. The built-in table names the suite's programs; a site names its
// own files in a text file (one file name a line, '#' starts a comment line)
// given by the site setting "UpdateTable".
namespace UpdateTable {

inline constexpr const char* kSetting = "UpdateTable";

QStringList BuiltIn();

// The names of a table file's text; false with the message to show when a
// line names something other than a plain file name.
bool Parse(const QByteArray& text, QStringList& names, QString& message);

// The site's table when the setting names one, else the built-in table.
// False with the message to show when the site's table cannot be used.
bool Load(QStringList& names, QString& message);

} // namespace UpdateTable
