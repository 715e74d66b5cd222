#include "DescriptionReport.h"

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
        text += QByteArray::number(object->ID).rightJustified(5, '0') + " - " +
                object->GetDescription() + '\n';
    }
    return text;
}

QString DescriptionReportPath(const QString& folder, const QByteArray& mapName)
{
    QByteArray name = mapName;
    name.replace('\\', '/');
    if (name.isEmpty() || name.startsWith('/'))
        return {};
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
    QFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = DescriptionReportText(document, mapName);
    return file.write(text) == text.size();
}
