#pragma once

#include <QtGlobal>

class QFileDevice;

// Starts writing a range of a file to its disk without waiting for it, so
// that a later sync of the whole file has little left to wait for. Does
// nothing where the system has no such call; a file without a descriptor
// is left alone.
void StartWriteback(QFileDevice& file, qint64 from, qint64 length);
