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

// The kinds of the area dialog, in the order of its list.
enum Kind { NotAControl, Button, EditControl, CheckBox, ComboBox, ListBox, RadioButton, Browser };
inline constexpr const char* KindNames[] = {"Not a Control", "Button",   "Edit Control",
                                            "Check Box",     "Combo Box", "List Box",
                                            "Radio Button",  "Browser"};

// What the area dialog shows of a selected area, hot spot or control.
struct AreaProperties
{
    Choice attribute;
    int textSize = 1;  // 1 to 3
    int fontBits = 0;  // 0x10 bold, 0x20 italic, 0x40 underline, 0x80 strikeout
    int kind = NotAControl;
    int cursorRow = 0; // the cursor cell at which it is active, counted from 1
    int cursorColumn = 0;
    QByteArray send;   // "When selected send", without its trailing CR
    bool sendCR = false;
    QByteArray cleared;
    QByteArray checked; // combo box items between '|'
    bool chained = false;
    int fieldWidth = 0;
    bool rapidUpdate = false;
    QByteArray url;    // "MM file/URL"
    bool proportional = false; // a format rectangle over the area
    int alignment = 1 | 8;     // its value: Left 1, Center 4, Right 2 | Top 8, Center 0x20,
                               // Bottom 0x10, None 0x40
    bool rightJustified = false;
    bool password = false;
    int firstSeq = 1;          // a list box's first value
};

// The style of an edit field of the area: 6 right-justified, 4 more for
// several rows, which a password field has as 0x20 instead.
int EditStyle(const AreaProperties& p, int rows);

// The text-size zone's format word of an area (a size outside 1 to 3 is 1).
int FormatWord(const AreaProperties& p);

// The protected start of a web help page in the properties dialog.
QByteArray HelpPrefix(bool webPage, bool defaultServer);
// helpOption from the dialog's help mode (0 to 2) and its two checks.
int HelpOption(int mode, bool webPage, bool defaultServer);

} // namespace EditorAttributes
