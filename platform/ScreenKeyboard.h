#pragma once

#include <QString>
#include <QStringList>

// The desktop's on-screen keyboard program: the site setting
// "ScreenKeyboardProgram" when it names one, else the first of the known
// keyboard programs found on the PATH. Found once, then remembered.
QString LocateScreenKeyboard();
bool IsScreenKeyboardInstalled();

// The search itself: the configured program (a path, or a name looked up on
// the folders), else the first known keyboard on the folders; empty when
// none is installed.
QString FindScreenKeyboard(const QString& configured, const QStringList& folders);

// The keyboard programs looked for, in this order.
inline const QStringList& KnownScreenKeyboards()
{
    static const QStringList names{QStringLiteral("onboard"), QStringLiteral("florence"),
                                   QStringLiteral("matchbox-keyboard"), QStringLiteral("xvkbd")};
    return names;
}
