#include "KeyTranslator.h"

#include <Cp1252.h>

namespace {

constexpr auto ShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// Keys that send a fixed code once per repeat, whatever Shift or Ctrl.
struct RepeatedKey
{
    int key;
    const char* lead; // sent once before the repeats
    char code;
};
constexpr RepeatedKey repeatedKeys[] = {
    {Qt::Key_Left, "", 0x08},
    {Qt::Key_Up, "", 0x0B},
    {Qt::Key_Right, "", 0x0C},
    {Qt::Key_Down, "", 0x0A},
    {Qt::Key_PageUp, "\x1b", 'J'},
    {Qt::Key_PageDown, "\x1b", 'K'},
};

// Characters of keys that type no text of their own (Windows' WM_CHAR).
struct CharKey
{
    int key;
    bool ctrl;
    char code;
};
constexpr CharKey charKeys[] = {
    {Qt::Key_Return, false, '\r'},   {Qt::Key_Enter, false, '\r'},
    {Qt::Key_Return, true, '\n'},    {Qt::Key_Enter, true, '\n'},
    {Qt::Key_Backspace, false, 0x08}, {Qt::Key_Backspace, true, 0x7F},
    {Qt::Key_Escape, false, 0x1B},   {Qt::Key_Escape, true, 0x1B},
};

// The main window's accelerators that reach the session.
struct CommandKey
{
    int key;
    Qt::KeyboardModifiers held;
    KeyTranslator::Action::Kind kind;
};
const CommandKey commandKeys[] = {
    {Qt::Key_S, Qt::ControlModifier, KeyTranslator::Action::Pause},
    {Qt::Key_Q, Qt::ControlModifier, KeyTranslator::Action::Resume},
    {Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, KeyTranslator::Action::SaveScreenDoc},
    {Qt::Key_P, Qt::ControlModifier, KeyTranslator::Action::Print},
    {Qt::Key_S, Qt::AltModifier, KeyTranslator::Action::SlavePrintKey},
};

QByteArray repeated(char c, int n)
{
    return QByteArray(std::max(n, 1), c);
}

// Ctrl with a letter or one of @ [ \ ] ^ _ gives the control code.
int controlCode(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    switch (key) {
    case Qt::Key_BracketLeft: return 0x1B;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 0x1C;
    case Qt::Key_BracketRight: return 0x1D;
    case Qt::Key_AsciiCircum: return 0x1E;
    case Qt::Key_Underscore: return 0x1F;
    default: return -1;
    }
}

// Typed text in the host's code page; characters it cannot hold are not sent.
QByteArray toAnsi(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        const QByteArray byte = ToCp1252(QString(c));
        if (byte != "?" || c == QLatin1Char('?'))
            out += byte;
    }
    return out;
}

} // namespace

int KeyTranslator::FunctionKeyIndex(int key, Qt::KeyboardModifiers modifiers, bool altF4Exits)
{
    if (key < Qt::Key_F1 || key > Qt::Key_F10)
        return -1;
    const Qt::KeyboardModifiers held = modifiers & ShiftCtrlAlt;
    int index = key - Qt::Key_F1;
    int count = 0;
    if (held & Qt::ShiftModifier)
        index += 16, ++count;
    if (held & Qt::ControlModifier)
        index += 26, ++count;
    if (held & Qt::AltModifier)
        index += 10, ++count;
    if (count > 1)
        return -1;
    if (index == 13 && altF4Exits)
        return -1;
    return std::min(index, 31);
}

KeyTranslator::Action KeyTranslator::Translate(const Key& in, const Context& cx)
{
    Action a;
    const Qt::KeyboardModifiers held = in.modifiers & ShiftCtrlAlt;
    const bool ctrl = held & Qt::ControlModifier;
    const bool alt = held & Qt::AltModifier;
    const int repeat = std::max(in.repeat, 1);

    // Function keys, with or without Alt.
    if (in.key >= Qt::Key_F1 && in.key <= Qt::Key_F10) {
        const int index = FunctionKeyIndex(in.key, in.modifiers, cx.altF4Exits);
        if (in.key == Qt::Key_F4 && held == Qt::AltModifier && cx.altF4Exits) {
            a.kind = Action::CloseWindow;
            return a;
        }
        if (index < 0 || !cx.hasConnection || !cx.fkeyStrings)
            return a;
        a.kind = Action::Send;
        a.bytes = (*cx.fkeyStrings)[index];
        a.functionKeyIndex = index;
        return a;
    }

    // The view's own accelerators.
    if (in.key == Qt::Key_Delete && alt && !ctrl) {
        if (!cx.useAltDel) {
            a.kind = Action::Swallowed;
            return a;
        }
        return Translate({Qt::Key_Delete, Qt::NoModifier, {}, repeat},
                         Context{false, cx.altF4Exits, cx.hasConnection, cx.chartCart,
                                 cx.chartCartDialogOpen, cx.fkeyStrings, cx.homeKeyString});
    }
    if (in.key == Qt::Key_U && ctrl && alt) {
        a.kind = Action::UnlockKeyboard;
        return a;
    }

    for (const CommandKey& k : commandKeys)
        if (in.key == k.key && held == k.held) {
            a.kind = k.kind;
            return a;
        }

    // Alt without Ctrl keeps its window-system meaning (menus).
    if (alt && !ctrl)
        return a;

    for (const RepeatedKey& k : repeatedKeys)
        if (in.key == k.key) {
            a.kind = Action::Send;
            a.bytes = QByteArray(k.lead) + repeated(k.code, repeat);
            return a;
        }

    switch (in.key) {
    case Qt::Key_Pause:
        a.kind = Action::ToggleLocalMode;
        return a;
    case Qt::Key_Home:
        a.kind = Action::Send;
        a.bytes = cx.homeKeyString;
        return a;
    case Qt::Key_Delete:
        if (cx.useAltDel) {
            a.kind = Action::Swallowed;
        } else if (cx.chartCart && cx.hasConnection && !cx.chartCartDialogOpen) {
            a.kind = Action::ChartCartLogout;
        } else {
            a.kind = Action::Send;
            a.bytes = repeated(0x7F, repeat);
        }
        return a;
    case Qt::Key_Tab:
        a.kind = (held & Qt::ShiftModifier) ? Action::BackTab : Action::Tab;
        a.bytes = "\t";
        return a;
    case Qt::Key_Backtab:
        a.kind = Action::BackTab;
        a.bytes = "\t";
        return a;
    default:
        break;
    }

    // Typed characters.
    QByteArray ch;
    for (const CharKey& k : charKeys)
        if (in.key == k.key && ctrl == k.ctrl)
            ch = QByteArray(1, k.code);
    if (ch.isEmpty() && ctrl) {
        const int code = controlCode(in.key);
        if (code < 0)
            return a;
        ch = QByteArray(1, char(code));
    }
    if (ch.isEmpty()) {
        ch = toAnsi(in.text);
        // Control characters typed as text have keys of their own above.
        if (ch.size() != 1 || uchar(ch[0]) < 0x20 || ch[0] == 0x7F)
            return a;
    }
    if (cx.chartCart) {
        if (ch == "(")
            ch = "{";
        else if (ch == ")")
            ch = "}";
    }
    a.kind = Action::Character;
    a.bytes = ch;
    a.repeat = repeat;
    return a;
}
