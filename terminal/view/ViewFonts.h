#pragma once

#include "Gdi.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QRawFont>

class ScreenModel;
class ViewSettings;
class QWidget;

// The font settings a session window's view shows its screen in: the
// terminal font and the proportional font of map and control texts.
struct ViewFontSettings
{
    LogFont font;
    bool usePropFont = false;
    QByteArray variableFont;
};

// The terminal view's fonts: the terminal font and its cell size (from the
// "Font Size" options, fitted to the window, or another view's font), the
// fonts of bold, italic and large-text runs, and the proportional font of
// map and control texts.
class ViewFonts : public QObject
{
    Q_OBJECT

public:
    ViewFonts(const ScreenModel& screen, ViewSettings& settings, QWidget& view);

    // The cell size for the columns (-1 keeps the screen's), the new size
    // and weight (-1 keeps a value); false when nothing changed.
    bool RecalcFont(bool notifyFrame, int width, int height, int weight, int columns);
    void SetFitToWindow(bool fit);
    bool fitToWindow() const { return m_fitToWindow; }
    // Shows that font as a fixed one: its cell size, not the options'.
    void UseFontOf(const LogFont& font);
    const LogFont& terminalLogFont() const { return m_logFont; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    // The terminal font for a cell of that size and weight.
    static QFont TerminalFont(int cellWidth, int cellHeight, int weight);

    ViewFontSettings FontSettings() const { return {m_logFont, m_usePropFont, m_variableFont}; }
    // A secondary window's view shows the primary view's fonts: the
    // terminal font as a fixed one (see UseFontOf), nothing written.
    void TakeFontSettings(const ViewFontSettings& settings);
    void SetUsePropFont(bool on) { m_usePropFont = on; }
    bool usePropFont() const { return m_usePropFont; }
    // The proportional face of map and control texts ("Variable Font").
    QByteArray GetVariableFont() const { return m_variableFont; }
    void SetVariableFont(const QByteArray& face);
    // View > Font: the Font page alone.
    void OnFont();
    // The Font page's result: the terminal font's size and weight and the
    // proportional font.
    void ApplyFontChoice(const LogFont& font, bool usePropFont, const QByteArray& face);

    // The part of a cell format that picks a run's font.
    static int FontKey(int format);
    // The font of a run of that cell format (size, bold, italic).
    QFont RunFont(int format) const;
    const QRawFont& RawFontFor(int format) const;
    // The proportional text font of that pixel size on an 800 x 600
    // screen, scaled to the view's screen.
    QFont ProportionalFont(int pixels) const;

signals:
    // The cell size or terminal font changed (after RecalcFont); the view
    // lays itself out again.
    void cellSizeChanged(bool notifyFrame);
    // The screen must be drawn again in the new fonts.
    void redrawNeeded();
    // The view made a terminal font of its own, or the Font page changed
    // the proportional font (FontSettings holds them).
    void fontSettingsChanged();

private:
    void RebuildFont();

    const ScreenModel& m_screen;
    ViewSettings& m_settings;
    QWidget& m_view;
    LogFont m_logFont;
    QFont m_font;
    QRawFont m_rawFont;
    mutable QHash<int, QRawFont> m_rawFonts;
    int m_cellWidth = 9;
    int m_cellHeight = 17;
    int m_columns = 80;
    bool m_fitToWindow = false;
    bool m_fixedFont = false;
    bool m_usePropFont = false;
    QByteArray m_variableFont = "Arial";
};
