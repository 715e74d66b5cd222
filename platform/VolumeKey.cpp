/*
 * Folds a file system id to 32 bits by XORing its halves: 0x0000000500000003 gives 6.
 */
#include "VolumeKey.h"

#include <QFile>
#include <sys/statvfs.h>

quint32 VolumeKeyOf(const QString& folder)
{
    struct statvfs info {};
    if (folder.isEmpty() || statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return 0;
    const quint64 id = info.f_fsid;
    return quint32(id) ^ quint32(id >> 32);
}
