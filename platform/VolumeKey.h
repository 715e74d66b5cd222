#pragma once

#include <QString>
#include <QtGlobal>

// A 32-bit number of the file system that holds folder, standing in for the
// volume serial number of a drive: the file system id (statvfs f_fsid) folded
// to 32 bits. Most disk file systems derive it from their UUID, so it stays
// the same across reboots and device renumbering, and changes when the file
// system is made anew or the folder moves to another one. 0 when the folder's
// file system cannot be asked.
quint32 VolumeKeyOf(const QString& folder);
