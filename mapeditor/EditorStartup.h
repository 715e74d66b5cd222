#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

// What the editor's command line asks for: flags "xml" and "e" (any case,
// after "/" or "-"), "w=<id>" (lower-case w) and the map name.
struct EditorCommandLine
{
    bool xmlBatch = false;
    bool editMode = false;
    QByteArray windowId;
    QByteArray mapName;
};
EditorCommandLine ParseEditorCommandLine(const QStringList& arguments);

// The editor's own map server: section "Maps", keys "EditorServer" and
// "EditorPort" of the settings file.
struct EditorServerSettings
{
    static constexpr int kDefaultPort = 2011;
    QByteArray server = "localhost";
    int port = kDefaultPort;
};
EditorServerSettings ReadEditorServerSettings(const QString& iniPath);

// The batch run "lvedit xml MAP": fetches the map and uploads its XML as
// MAP.xml. Errors go to errors (no boxes); the exit code is 0 only when the
// XML was stored. Nothing is uploaded when the map could not be fetched.
class EditorServerLink;
int RunXmlBatch(const QByteArray& mapName, EditorServerLink& link, QByteArray* errors);

// Whether a screen of this size needs "Your resolution is not 800x600.":
// sizes below 800 x 600 count as 800 x 600.
bool IsNotDesignScreen(QSize screen);
