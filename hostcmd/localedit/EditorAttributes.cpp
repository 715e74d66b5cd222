/*
 * Converts between the choices of the attribute dialog and the byte, format word, style and option
 * values that the screen, its controls and its help settings hold. Code and ChoiceOf are inverses
 * over the same Codes table and must change together.
 */
#include "EditorAttributes.h"

namespace EditorAttributes {
namespace {

constexpr int FirstColourPair = 8;

// Plain attributes blink 2 above their base, colour pairs 8 above: '0' (0x30) gives 0x32, 'P'
// (0x50) gives 0x58.
int BlinkStep(int index)
{
    return index < FirstColourPair ? 2 : 8;
}

} // namespace

unsigned char Code(const Choice& choice)
{
    int code = static_cast<unsigned char>(Codes[choice.index]);
    if (choice.blinking)
        code += BlinkStep(choice.index);
    if (choice.hotSpot)
        code -= 16;
    return static_cast<unsigned char>(code);
}

std::optional<Choice> ChoiceOf(unsigned char code)
{
    Choice choice;
    // Undoes the hot spot's minus 16 before the search: 0x22 becomes 0x32, which is index 0,
    // blinking, hot spot.
    int c = code;
    if ((c >= 0x20 && c <= 0x2F) || (c >= 0x40 && c <= 0x4F) || (c >= 0x60 && c <= 0x6F)) {
        choice.hotSpot = true;
        c += 16;
    }
    for (int i = 0; i < AttributeCount; ++i) {
        const int base = static_cast<unsigned char>(Codes[i]);
        if (c == base || c == base + BlinkStep(i)) {
            choice.index = i;
            choice.blinking = c != base;
            return choice;
        }
    }
    return std::nullopt;
}

int FormatWord(const AreaProperties& p)
{
    const int size = p.textSize >= 1 && p.textSize <= 3 ? p.textSize : 1;
    return size | (p.fontBits & 0xF0);
}

int EditStyle(const AreaProperties& p, int rows)
{
    const int extra = p.password ? 0x20 : rows > 1 ? 4 : 0;
    return (p.rightJustified ? 6 : 0) + extra;
}

QByteArray HelpPrefix(bool webPage, bool defaultServer)
{
    if (!webPage)
        return {};
    return defaultServer ? "http://HelpServer/" : "http://";
}

int HelpOption(int mode, bool webPage, bool defaultServer)
{
    // The default server counts only for a web page: mode 1 with both checks gives 1 + 4 + 8 = 13.
    return (mode & 3) | (webPage ? 4 : 0) | (webPage && defaultServer ? 8 : 0);
}

} // namespace EditorAttributes
