#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// A private SANE configuration that names only SANE's own "test" backend,
// so that scans run without hardware. The scan worker that a SaneScanner
// starts reads the configuration folder when it starts, so one
// configuration serves the whole test program; call useSaneTestBackend()
// before the first SaneScanner is used. False when the configuration could
// not be written.
inline bool useSaneTestBackend()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        QFile dll(dir.filePath(QStringLiteral("dll.conf")));
        QFile test(dir.filePath(QStringLiteral("test.conf")));
        const bool ok = dll.open(QIODevice::WriteOnly) && dll.write("test\n") > 0
                        && test.open(QIODevice::WriteOnly)
                        // A grid picture, so that pages carry black and white pixels.
                        && test.write("number_of_devices 2\ntest-picture \"Grid\"\n") > 0;
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(dir.path()));
        return ok;
    }();
    return written;
}
