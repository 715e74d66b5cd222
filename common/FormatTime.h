#pragma once

#include <QByteArray>
#include <cstdint>

// The local time of a time value through strftime, at most 128 characters;
// empty when the time cannot be converted, the result does not fit or there
// is no format.
QByteArray FormatTime(std::int64_t time, const char* format);
