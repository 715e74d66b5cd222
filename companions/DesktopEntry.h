#pragma once

#include <QString>
#include <QStringList>

// A desktop entry file (.desktop): the keys of its [Desktop Entry] group
// that starting a program needs.
struct DesktopEntry
{
    QString path;
    QString name;
    QString icon;
    QString exec;
    QStringList mimeTypes;

    // False when the file cannot be read or has no [Desktop Entry] group.
    static bool Load(const QString& path, DesktopEntry& entry);
    static DesktopEntry Parse(const QByteArray& text);

    // The Exec line split into arguments by its quoting rules.
    static QStringList SplitExec(const QString& exec);

    // The argument vector that opens the document: the Exec line with its
    // field codes filled in (%f and %F the path, %u and %U its file: URL);
    // an Exec line without a file field code gets the path as its last
    // argument. documentIndex is set to the argument that holds the document.
    QStringList Command(const QString& documentPath, int& documentIndex) const;
};
