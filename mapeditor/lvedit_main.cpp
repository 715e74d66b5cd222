/*
 * Starts the map editor: it reads the command line and the ini file, sets up the server link with
 * its map cache, and then takes one of two paths. A batch run prints its errors to stderr and
 * returns its own code without creating a window. Otherwise the map is opened in a window and the
 * event loop runs until the application quits.
 */
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "DefaultFonts.h"
#include "EditorMapOptions.h"
#include "EditorServerLink.h"
#include "EditorStartup.h"
#include "EditorWindow.h"
#include "IniFile.h"
#include "MapCache.h"
#include "MessageBox.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LvEdit"));
    MessageBox::setTitle(QStringLiteral("LvEdit"));
    const EditorCommandLine line = ParseEditorCommandLine(QApplication::arguments().mid(1));
    // The ini file is looked up in the working directory, not beside the program.
    const QString iniPath = QDir::current().filePath(QStringLiteral("halvane.ini"));
    {
        // The inner block ends the life of ini before iniPath is used again below.
        IniFile ini(iniPath);
        InitDefaultColorsAndFonts(ini);
    }
    EditorMapOptions options;
    options.CreateSharedSettings(iniPath);
    EditorServerLink link(options.GetEditorServer(), options.GetEditorPort(), line.windowId);
    MapCache cache(options.Shared());
    link.SetCache(&cache);
    if (line.xmlBatch) {
        QByteArray errors;
        const int code = RunXmlBatch(line.mapName, link, &errors);
        std::fputs(errors.constData(), stderr);
        return code;
    }
    EditorWindow window(link, line.editMode);
    window.SetMapOptions(&options, iniPath);
    // A map that fails to open ends the program with code 1 before the window is shown.
    if (!window.OpenMap(line.mapName))
        return 1;
    window.ShowWithPlacement();
    // The zero timer puts the message off until the event loop is running. With the window as
    // context, it is dropped if the window is destroyed first.
    if (window.screen() && IsNotDesignScreen(window.screen()->size()))
        QTimer::singleShot(0, &window, [] {
            MessageBox::show(QStringLiteral("Your resolution is not 800x600."), MessageBox::Ok,
                             MessageBox::Error);
        });
    return QApplication::exec();
}
