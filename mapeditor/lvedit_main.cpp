#include <QApplication>
#include <QDir>
#include <cstdio>

#include "EditorMapOptions.h"
#include "EditorServerLink.h"
#include "EditorStartup.h"
#include "EditorWindow.h"
#include "MessageBox.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LvEdit"));
    MessageBox::setTitle(QStringLiteral("LvEdit"));
    const EditorCommandLine line = ParseEditorCommandLine(QApplication::arguments().mid(1));
    const QString iniPath = QDir::current().filePath(QStringLiteral("halvane.ini"));
    EditorMapOptions options;
    options.CreateSharedSettings(iniPath);
    EditorServerLink link(options.GetEditorServer(), options.GetEditorPort(), line.windowId);
    if (line.xmlBatch) {
        QByteArray errors;
        const int code = RunXmlBatch(line.mapName, link, &errors);
        std::fputs(errors.constData(), stderr);
        return code;
    }
    EditorWindow window(link, line.editMode);
    window.SetMapOptions(&options, iniPath);
    if (!window.OpenMap(line.mapName))
        return 1;
    window.ShowWithPlacement();
    return QApplication::exec();
}
