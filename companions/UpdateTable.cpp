#include "UpdateTable.h"

#include <QFile>
#include <SystemSettings.h>

QStringList UpdateTable::BuiltIn()
{
    return {QStringLiteral("halvanex"), QStringLiteral("lumagrab"), QStringLiteral("cobblecue"),
            QStringLiteral("lvedit"),   QStringLiteral("halvanes"), QStringLiteral("halvanet")};
}

bool UpdateTable::Parse(const QByteArray& text, QStringList& names, QString& message)
{
    names.clear();
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString name = QString::fromLocal8Bit(line);
        if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")) {
            message = QStringLiteral("The update table names a file outside the program folder: %1").arg(name);
            return false;
        }
        names.append(name);
    }
    return true;
}

bool UpdateTable::Load(QStringList& names, QString& message)
{
    const QString path = QString::fromLocal8Bit(SystemSettings::value(kSetting, {}));
    if (path.isEmpty()) {
        names = BuiltIn();
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("The update table %1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    return Parse(file.readAll(), names, message);
}
