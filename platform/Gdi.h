#pragma once

#include <QColor>
#include <cstdint>

// COLORREF: 0x00BBGGRR, as stored in files and sent by the host.
using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int r, int g, int b)
{
    return ColorRef(r & 0xFF) | ColorRef(g & 0xFF) << 8 | ColorRef(b & 0xFF) << 16;
}

inline QColor ToQColor(ColorRef c)
{
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

inline ColorRef FromQColor(const QColor& c)
{
    return MakeColorRef(c.red(), c.green(), c.blue());
}

// LOGFONT as the system stores it: 60 bytes, little-endian, face name of 32
// single-byte characters.
struct LogFont
{
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    char faceName[32] = {};

    bool operator==(const LogFont&) const = default;
};
static_assert(sizeof(LogFont) == 60, "LOGFONT is 60 bytes");
