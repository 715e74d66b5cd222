#pragma once

#include <QByteArray>
#include <QString>
#include <Qt>
#include <array>

// What the terminal keyboard sends for a key: the Wyse-50 bytes of the
// cursor, page and function keys, typed characters as they are, and the
// keys that act on the view instead. The tables in KeyTranslator.cpp are
// the contract; the view only carries out the action.
class KeyTranslator
{
public:
    static constexpr int FunctionKeyCount = 32;

    struct Key
    {
        int key = 0;                               // Qt::Key
        Qt::KeyboardModifiers modifiers;
        QString text;                              // the text the key types
        int repeat = 1;
    };

    struct Context
    {
        bool useAltDel = true;       // "UseAltDEL": Delete silent, Alt+Delete sends DEL
        bool altF4Exits = false;     // "AltF4Exits"
        bool hasConnection = false;  // function keys only with a connection object
        bool chartCart = false;      // station function 1
        bool chartCartDialogOpen = false;
        const std::array<QByteArray, FunctionKeyCount>* fkeyStrings = nullptr;
        QByteArray homeKeyString = "\x1e";
    };

    struct Action
    {
        enum Kind {
            Unhandled,        // left to the window system
            Swallowed,        // handled, nothing sent
            Send,             // bytes leave as they are
            Character,        // a typed character: bytes is one character, sent repeat times
            Tab,              // Tab (next overlay control) or Shift+Tab (previous)
            BackTab,
            ToggleLocalMode,  // Pause
            UnlockKeyboard,   // Ctrl+Alt+U
            ChartCartLogout,  // Delete on a chart-cart station
            CloseWindow,      // Alt+F4 with "AltF4Exits"
            Pause,            // Ctrl+S: hold the host's output (XOFF)
            Resume,           // Ctrl+Q: release it (XON)
            SaveScreenDoc,    // Ctrl+Shift+M: the screen documentation file
            Print,            // Ctrl+P: print the screen
            SlavePrintKey,    // Alt+S: the pass-through print key, when printing takes it
        };
        Kind kind = Unhandled;
        QByteArray bytes;
        int repeat = 1;
        int functionKeyIndex = -1;

        bool operator==(const Action&) const = default;
    };

    static Action Translate(const Key& key, const Context& context);

    // The index of the function-key string for F1..F10 with modifiers; -1
    // when the combination is not a function key.
    static int FunctionKeyIndex(int key, Qt::KeyboardModifiers modifiers, bool altF4Exits);
};
