#include "KeyTranslator.h"

#include <Cp1252.h>

#include <optional>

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

namespace {

using Action = KeyTranslator::Action;

Action Of(Action::Kind kind, QByteArray bytes = {})
{
    Action a;
    a.kind = kind;
    a.bytes = std::move(bytes);
    return a;
}

// F1..F10 with or without Shift, Ctrl or Alt: the function-key strings.
Action FunctionKey(const KeyTranslator::Key& in, const KeyTranslator::Context& cx)
{
    const Qt::KeyboardModifiers held = in.modifiers & ShiftCtrlAlt;
    if (in.key == Qt::Key_F4 && held == Qt::AltModifier && cx.altF4Exits)
        return Of(Action::CloseWindow);
    const int index = KeyTranslator::FunctionKeyIndex(in.key, in.modifiers, cx.altF4Exits);
    if (index < 0 || !cx.hasConnection || !cx.fkeyStrings)
        return {};
    Action a = Of(Action::Send, (*cx.fkeyStrings)[index]);
    a.functionKeyIndex = index;
    return a;
}

// The view's own accelerators and the main window's that reach the session.
std::optional<Action> Accelerator(const KeyTranslator::Key& in, const KeyTranslator::Context& cx)
{
    const Qt::KeyboardModifiers held = in.modifiers & ShiftCtrlAlt;
    const bool ctrl = held & Qt::ControlModifier;
    const bool alt = held & Qt::AltModifier;
    if (in.key == Qt::Key_Delete && alt && !ctrl) {
        if (!cx.useAltDel)
            return Of(Action::Swallowed);
        KeyTranslator::Context plainDelete = cx;
        plainDelete.useAltDel = false;
        return KeyTranslator::Translate({Qt::Key_Delete, Qt::NoModifier, {}, std::max(in.repeat, 1)},
                                        plainDelete);
    }
    if (in.key == Qt::Key_U && ctrl && alt)
        return Of(Action::UnlockKeyboard);
    for (const CommandKey& k : commandKeys)
        if (in.key == k.key && held == k.held)
            return Of(k.kind);
    return std::nullopt;
}

// Cursor, page, Home, Delete, Tab and Pause.
std::optional<Action> EditingKey(const KeyTranslator::Key& in, const KeyTranslator::Context& cx)
{
    const int repeat = std::max(in.repeat, 1);
    for (const RepeatedKey& k : repeatedKeys)
        if (in.key == k.key)
            return Of(Action::Send, QByteArray(k.lead) + repeated(k.code, repeat));
    switch (in.key) {
    case Qt::Key_Pause:
        return Of(Action::ToggleLocalMode);
    case Qt::Key_Home:
        return Of(Action::Send, cx.homeKeyString);
    case Qt::Key_Delete:
        if (cx.useAltDel)
            return Of(Action::Swallowed);
        if (cx.chartCart && cx.hasConnection && !cx.chartCartDialogOpen)
            return Of(Action::ChartCartLogout);
        return Of(Action::Send, repeated(0x7F, repeat));
    case Qt::Key_Tab:
        return Of((in.modifiers & Qt::ShiftModifier) ? Action::BackTab : Action::Tab, "\t");
    case Qt::Key_Backtab:
        return Of(Action::BackTab, "\t");
    default:
        return std::nullopt;
    }
}

// The one character a key types: the keys without text of their own, Ctrl
// with a letter, or the typed text; empty when it types none.
QByteArray TypedCharacter(const KeyTranslator::Key& in)
{
    const bool ctrl = in.modifiers & Qt::ControlModifier;
    for (const CharKey& k : charKeys)
        if (in.key == k.key && ctrl == k.ctrl)
            return QByteArray(1, k.code);
    if (ctrl) {
        const int code = controlCode(in.key);
        return code < 0 ? QByteArray() : QByteArray(1, char(code));
    }
    const QByteArray ch = toAnsi(in.text);
    // Control characters typed as text have keys of their own above.
    if (ch.size() != 1 || uchar(ch[0]) < 0x20 || ch[0] == 0x7F)
        return {};
    return ch;
}

} // namespace

KeyTranslator::Action KeyTranslator::Translate(const Key& in, const Context& cx)
{
    if (in.key >= Qt::Key_F1 && in.key <= Qt::Key_F10)
        return FunctionKey(in, cx);
    if (std::optional<Action> a = Accelerator(in, cx))
        return *a;
    // Alt without Ctrl keeps its window-system meaning (menus).
    const Qt::KeyboardModifiers held = in.modifiers & ShiftCtrlAlt;
    if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier))
        return {};
    if (std::optional<Action> a = EditingKey(in, cx))
        return *a;
    QByteArray ch = TypedCharacter(in);
    if (ch.isEmpty())
        return {};
    if (cx.chartCart) {
        if (ch == "(")
            ch = "{";
        else if (ch == ")")
            ch = "}";
    }
    Action a = Of(Action::Character, ch);
    a.repeat = std::max(in.repeat, 1);
    return a;
}
