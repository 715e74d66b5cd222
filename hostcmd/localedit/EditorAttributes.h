#pragma once

#include <QByteArray>
#include <optional>

// The attribute codes the editor's dialogs offer, and the help settings of
// a screen, as plain values.
namespace EditorAttributes {

inline constexpr int AttributeCount = 16;
// The codes of the sixteen choices, in the order of the dialog's buttons:
// Normal, Reverse, Underscore, Underscore Rev, Dim, Dim Rev, Dim
// Underscore, Dim Underscore Rev, then the eight colour pairs.
inline constexpr char Codes[] = "048<ptx|PQRSTUVW";

struct Choice
{
    int index = 0;
    bool blinking = false;
    bool hotSpot = false; // a hot spot's area carries its code minus 16
};

// The attribute byte of a choice.
unsigned char Code(const Choice& choice);
// The choice an attribute byte shows; none for a byte no choice makes.
std::optional<Choice> ChoiceOf(unsigned char code);

// The protected start of a web help page in the properties dialog.
QByteArray HelpPrefix(bool webPage, bool defaultServer);
// helpOption from the dialog's help mode (0 to 2) and its two checks.
int HelpOption(int mode, bool webPage, bool defaultServer);

} // namespace EditorAttributes
