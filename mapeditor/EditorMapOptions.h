#pragma once

#include <QByteArray>
#include <QString>

#include "MapOptions.h"

// The editor's map settings: the settings block shared with every client
// and editor, and this editor's own map server (keys "EditorServer" and
// "EditorPort" of section "Maps"), kept in this process only. The editor
// checks every item's version.
class EditorMapOptions
{
public:
    static constexpr int kServerLength = 260;

    // Joins the shared block (the first instance fills it from the file)
    // and reads the editor's two keys, whether or not the block could be
    // made; false when it could not.
    bool CreateSharedSettings(const QString& iniPath, const SharedMapOptions::Names& names = {});

    QByteArray GetEditorServer() const { return m_server; }
    // At most 260 characters are kept.
    void SetEditorServer(const QByteArray& name) { m_server = name.left(kServerLength); }
    int GetEditorPort() const { return m_port; }
    void SetEditorPort(int port) { m_port = port; }
    // Every time, whatever the shared block holds.
    int GetCheckVersion();

    // Section "Maps": "EditorServer", then the shared values; never the
    // client's "Server" (nor "EditorPort": a port chosen in the Options
    // holds for this run only).
    void SaveMapSettings(const QString& iniPath);

    CMapOptions& Shared() { return m_shared; }

private:
    CMapOptions m_shared;
    QByteArray m_server;
    int m_port = 0;
};
