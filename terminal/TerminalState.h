#pragma once

#include "CellRect.h"
#include "HostStreamTokenizer.h"

#include <QByteArray>
#include <QObject>
#include <array>

class CHotSpotList;
class ScreenModel;
class SessionEnvironment;
class TerminalViewHooks;
struct DocumentOptions;

// The emulation's state over a session's screen: the cursor and its moves,
// the scroll and split regions, the attribute runs, the editing sequences,
// the modes and the texts the host sets (mode pane, host message, label
// line, function keys, touch mode). It works on the document's screen model
// and hot-spot list and signals what the view and the frame must follow.
// Escape sequences and control bytes come in as tokens that are already
// taken from the host stream.
class TerminalState : public QObject
{
    Q_OBJECT

public:
    static constexpr int FunctionKeyCount = 32;
    // The id the notice dialog ends with when the user asked for the
    // sign-off keys.
    static constexpr int SignOffKeysCommand = 32903;

    TerminalState(ScreenModel& screen, CHotSpotList& hotSpots, const DocumentOptions& options);

    void setViewHooks(TerminalViewHooks* view) { m_view = view; }
    void setEnvironment(SessionEnvironment* environment) { m_environment = environment; }

    // An escape sequence that changes the screen, the modes or the texts.
    // Nonzero when a mail notice ended with the sign-off-keys command (the
    // pass stops).
    int Apply(const HostToken& sequence);
    // A control byte of the emulation; returns how many cells the view must
    // count as changed beyond the cursor's.
    int Control(unsigned char b);
    // One character at the cursor: the attribute of the cell before it
    // carried into an attribute cell, the character written through the
    // character table, the cursor moved on.
    void WriteCharacter(unsigned char c);
    // ESC H with its code: 0x02 and 0x03 switch the character table (and
    // give 0), any other code gives its graphics character to write.
    unsigned char GraphicsCharacter(unsigned char code);
    // ESC ` with its feature byte: caret visible, caret style, columns.
    void ApplyScreenFeature(unsigned char feature);

    // The screen's size and modes back to their start (rows, cols < 0: 25
    // by 80), blank, without hot spots; a blank station shows no characters.
    void Reset(int rows, int cols, bool blankStation);
    // The station's character table and caret for a new station function.
    void ApplyStationFunction(int oldFunction, int newFunction);

    // Cursor control.
    void Backspace();
    void Tab();
    void LineFeed();
    void CursorUp();
    void CursorRight(bool wrap);
    void CarriageReturn();
    void HomeCursor();
    void SetCursorPos(int col, int row);

    // Screen operations.
    void ClearAll();
    void ClearRegion();
    bool AddTextSizeZone(CellRect rect, int format);
    // The rectangle around the cell whose cells share its attribute class,
    // hot spot and text size.
    CellRect GetAttributeArea(int col, int row) const;
    void InvalidateArea(int col, int row);
    void HighlightHotArea(int col, int row);
    void ClearHighlight();
    void CellToPermille(int col, int row, int& x, int& y) const;
    bool IsHotAttribute(unsigned char code) const;
    // The status line as the toolbar: its attribute and its buttons.
    void BuildStatusToolbar();
    void RequestRepaint(int count);

    // The mode pane text ("FDX", "INS", "BLK", "AUX" ...).
    void SetModePaneText(const QByteArray& text);
    // Block mode shows "BLK" and gives the earlier text back afterwards.
    void SetLocalMode(bool on);
    void SetTouchText(const QByteArray& text);
    // Leaves touch mode: its text goes and the caret shows again.
    void LeaveTouchMode();
    void SetUnderline(bool on) { emit underlineChanged(on); }

    QByteArray modePaneText = "FDX";
    QByteArray hostMessage;
    // The label line's centre and right texts, which the view draws in
    // 25th-line mode over columns 21 to 56 and from column 62.
    QByteArray labelCenterText;
    QByteArray labelRightText;
    std::array<QByteArray, FunctionKeyCount> fkeyLabels;
    std::array<QByteArray, FunctionKeyCount> fkeyStrings;
    QByteArray homeKeyString = "\x1e";
    int touchActive = 0;
    QByteArray touchText;
    int touchBlink = 0;
    int priorityMail = 0;
    // While the host waits: line feeds, carriage returns and characters
    // leave the screen as it is.
    int screenOutputOff = 0;

signals:
    // Changed cells wait for the view: count characters (2000 and more:
    // repaint at once).
    void repaintRequested(int count);
    void keyboardLockChanged(bool locked);
    void caretVisibleChanged(bool visible);
    void caretStyleChanged(bool block);
    void underlineChanged(bool on);
    void columnsChanged(int columns);
    void modePaneTextChanged(const QByteArray& text);
    void hostMessageChanged(const QByteArray& text);
    void touchTextChanged(const QByteArray& text);
    // The view removes its overlay controls (and hot-spot pictures) there.
    void overlayControlsRemoved(CellRect rect);
    // ClearAll (whole) or ClearRegion: the view releases its pressed hot
    // spot, reloads its background and drops its format rectangles there.
    void screenCleared(CellRect rect, bool whole);
    // BEL while "BellOn" is set (the sound itself goes through the
    // environment).
    void bell();

private:
    // Moves the cursor to row and col of the scroll region when both lie
    // inside it.
    void MoveCursorInRegion(int row, int col);
    void EscSetAttribute(unsigned char code);
    void EscSplitScreenOff();
    void EscSplitScreen(int bottomRow);
    void EscSwitchRegion();
    int EscFunctionKeyText(const HostToken& sequence);
    void RingMailBell();
    // True when the notice ended with the sign-off-keys command (a stop).
    bool ShowMailNotice(const QByteArray& label);

    // Attribute runs.
    void SetAttributeRun(int col, int row, unsigned char attr, bool stopAtSame);
    void MarkWithVertical(int col, int row);
    void SetCellHotState(int col, int row, unsigned char attr);
    void RemoveHotSpotsAndControls(CellRect rect);

    ScreenModel& m_screen;
    CHotSpotList& m_hotSpots;
    const DocumentOptions& m_options;
    TerminalViewHooks* m_view = nullptr;
    SessionEnvironment* m_environment = nullptr;
    QByteArray m_savedModePaneText;
};
