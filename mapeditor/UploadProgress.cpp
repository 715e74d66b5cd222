/*
 * Computes a progress position and its text, widening to long long so that large sizes cannot
 * overflow; 1 of 3 reads 33%, rounded down.
 */
#include "UploadProgress.h"

#include <algorithm>

int ProgressPosition(int position, int total, int amount, bool relative)
{
    const long long next = relative ? (long long)position + amount : amount;
    return int(std::clamp<long long>(next, 0, std::max(total, 0)));
}

QByteArray ProgressStatusText(int position, int total)
{
    const long long percent = total > 0 ? (long long)position * 100 / total : 100;
    return QByteArray::number(position) + " of " + QByteArray::number(total) + "  (" +
           QByteArray::number(percent) + "%)";
}
