/*
 * Breaks the time down into local fields and lets strftime write them.
 */
#include "FormatTime.h"

#include <ctime>

QByteArray FormatTime(std::int64_t time, const char* format)
{
    if (!format || !*format)
        return {};
    const std::time_t t = std::time_t(time);
    std::tm local {};
    if (!localtime_r(&t, &local))
        return {};
    char out[129];
    // Returns 0 when the text and its closing zero do not fit.
    const size_t n = std::strftime(out, sizeof out, format, &local);
    return QByteArray(out, qsizetype(n));
}
