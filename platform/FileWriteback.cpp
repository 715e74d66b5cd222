#include "FileWriteback.h"

#include <QFileDevice>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

void StartWriteback(QFileDevice& file, qint64 from, qint64 length)
{
#ifdef Q_OS_LINUX
    const int fd = file.handle();
    if (fd < 0 || length <= 0 || !file.flush())
        return;
    // Only a hint: a range the system cannot start now is written later.
    ::sync_file_range(fd, from, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(file);
    Q_UNUSED(from);
    Q_UNUSED(length);
#endif
}
