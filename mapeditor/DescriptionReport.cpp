/*
 * Builds a plain-text list of a map's objects and writes it below a given folder.
 * WriteDescriptionReport first derives the path from the map name, stops if that comes back empty,
 * and only then builds the text and hands both to ContainedFiles.
 */
#include "DescriptionReport.h"

#include "ContainedFiles.h"

#include <QDir>
#include <QFile>

#include "EditDocument.h"
#include "LvObject.h"

QByteArray DescriptionReportText(const EditDocument& document, const QByteArray& mapName)
{
    QByteArray shownName = mapName;
    shownName.replace('/', '\\');
    QByteArray text = shownName + " - " + document.Header().view.description + '\n';
    for (const auto& object : document.Objects()) {
        if (object->IsSecurityExempt())
            continue;
        // Padding never shortens: ID 42 becomes 00042, while 123456 keeps its six digits.
        text += QByteArray::number(object->ID).rightJustified(5, '0') + " - " +
                object->GetDescription() + '\n';
    }
    return text;
}

QString DescriptionReportPath(const QString& folder, const QByteArray& mapName)
{
    QByteArray name = mapName;
    // Backslashes are turned first, so both separators meet the same checks.
    name.replace('\\', '/');
    if (name.isEmpty() || name.startsWith('/'))
        return {};
    // A doubled or trailing slash yields an empty part, so "a//b" and "a/" are refused too.
    for (const QByteArray& part : name.split('/'))
        if (part.isEmpty() || part == "." || part == ".." || part.contains('\0'))
            return {};
    return QDir(folder).filePath(QStringLiteral("cache/maps/") + QString::fromLocal8Bit(name) +
                                 QStringLiteral(".txt"));
}

bool WriteDescriptionReport(const EditDocument& document, const QByteArray& mapName,
                            const QString& folder, QString* path)
{
    *path = DescriptionReportPath(folder, mapName);
    if (path->isEmpty())
        return false;
    // Never through a link planted below the folder.
    QString error;
    return ContainedFiles::Write(folder, QFile::encodeName(QDir(folder).relativeFilePath(*path)),
                                 DescriptionReportText(document, mapName), &error, 0666, std::nullopt);
}
