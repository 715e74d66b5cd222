#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// PostScript rendered by Ghostscript, the public interpreter: one image per
// page at 72 dots per inch (one pixel per point). Empty when Ghostscript is
// missing or refuses the program.
inline QList<QImage> renderPostScript(const QByteArray& program)
{
    QList<QImage> pages;
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    QTemporaryDir dir;
    if (gs.isEmpty() || !dir.isValid())
        return pages;
    QProcess process;
    process.start(gs, {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                       QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r72"),
                       QStringLiteral("-sOutputFile=") + dir.filePath(QStringLiteral("page%d.png")), QStringLiteral("-")});
    process.write(program);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return pages;
    for (int n = 1; QFile::exists(dir.filePath(QStringLiteral("page%1.png").arg(n))); ++n)
        pages.append(QImage(dir.filePath(QStringLiteral("page%1.png").arg(n))));
    return pages;
}

inline bool ghostscriptInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty();
}
