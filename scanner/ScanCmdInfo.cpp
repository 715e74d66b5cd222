#include "ScanCmdInfo.h"

#include "PageSizes.h"

#include <algorithm>

namespace {

// "c=2" style options with one of a fixed set of numbers after the prefix.
bool numberOption(const QString& option, const QString& prefix, const QList<int>& allowed,
                  int& target)
{
    if (!option.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    bool ok = false;
    const QString digits = option.mid(prefix.size());
    const int value = digits.toInt(&ok);
    // Only the plain decimal form counts: "d=0100" or "d=+100" are not options.
    if (!ok || digits != QString::number(value) || !allowed.contains(value))
        return false;
    target = value;
    return true;
}

bool textOption(const QString& option, const QString& prefix, Qt::CaseSensitivity cs,
                QString& target)
{
    if (!option.startsWith(prefix, cs))
        return false;
    target = option.mid(prefix.size());
    return true;
}

QList<int> resolutions()
{
    return QList<int>(scanResolutions().begin(), scanResolutions().end());
}

// Returns false when the option is not one of this program's.
bool parseOption(const QString& option, ScanCmdInfo& info)
{
    if (option.compare(QLatin1String("install"), Qt::CaseInsensitive) == 0) {
        info.install = true;
        return true;
    }
    if (numberOption(option, QStringLiteral("c="), {0, 1, 2}, info.colourMode)
        || numberOption(option, QStringLiteral("d="), resolutions(), info.resolution)
        || numberOption(option, QStringLiteral("s="), {0, 1, 2, 3, 4}, info.sizeIndex)
        || numberOption(option, QStringLiteral("f="), {0, 1}, info.feeder))
        return true;
    if (textOption(option, QStringLiteral("t="), Qt::CaseSensitive, info.stampText)) {
        info.stampTransparent = true;
        return true;
    }
    if (textOption(option, QStringLiteral("T="), Qt::CaseSensitive, info.stampText)) {
        info.stampTransparent = false;
        return true;
    }
    if (textOption(option, QStringLiteral("pp="), Qt::CaseInsensitive, info.printerName))
        return true;
    if (textOption(option, QStringLiteral("pf="), Qt::CaseInsensitive, info.printFile)) {
        info.deleteOpenedFile = true;
        return true;
    }
    return false;
}

// An absolute path begins with '/' like an option; one that is not an
// option of ours and holds a further '/' is taken as a path.
bool isAbsolutePath(const QString& argument)
{
    return argument.startsWith(QLatin1Char('/')) && argument.indexOf(QLatin1Char('/'), 1) > 0;
}

// "pp=Ward", "c=2": one of the valued options without its '/' or '-'.
bool isBareOption(const QString& argument)
{
    static const char* const prefixes[] = {"c=", "d=", "s=", "f=", "t=", "pp=", "pf="};
    for (const char* prefix : prefixes)
        if (argument.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QString bareOptionMessage(const QString& option)
{
    return QStringLiteral("%1 is not an option: options begin with / or -, as in /%1 or -%1.").arg(option);
}

ScanCmdInfo parseScanCommandLine(const QStringList& arguments)
{
    ScanCmdInfo info;
    for (const QString& argument : arguments) {
        const bool switchLike = argument.startsWith(QLatin1Char('/')) || argument.startsWith(QLatin1Char('-'));
        if (switchLike && parseOption(argument.mid(1), info))
            continue;
        if (!switchLike && isBareOption(argument)) {
            if (info.bareOption.isEmpty())
                info.bareOption = argument;
            continue;
        }
        // Switches this program does not use are ignored.
        if ((!switchLike || isAbsolutePath(argument)) && info.fileName.isEmpty())
            info.fileName = argument;
    }
    return info;
}
