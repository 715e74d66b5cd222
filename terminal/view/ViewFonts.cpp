/*
 * Works out the terminal cell size and builds the fonts that fill it. RecalcFont is the centre: it
 * takes the size from a fixed font, the stored options or the window, and on a change rebuilds the
 * font before it signals the view. Fonts for bold, italic and large runs derive from that font and
 * are cached until the next rebuild. Proportional text is scaled to the screen on its own path.
 */
#include "ViewFonts.h"

#include "FontFaces.h"
#include "FontPage.h"
#include "PropertySheet.h"
#include "ScreenModel.h"
#include "ViewSettings.h"

#include <QFontMetricsF>
#include <QScreen>
#include <QWidget>

#include <cstring>

namespace {

constexpr int StyleBold = 0x10, StyleItalic = 0x20;

// The largest pixel size of the face whose line fits the cell height, and
// the stretch that makes its advance the cell width.
QFont cellFont(int cellWidth, int cellHeight, int weight)
{
    QFont font(LinuxFaceFor(QStringLiteral("Courier New")));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Weights are rounded down to a full hundred and kept in range: 450 gives 400, 50 gives 100.
    font.setWeight(QFont::Weight(std::clamp(weight / 100 * 100, 100, 900)));
    font.setHintingPreference(QFont::PreferFullHinting);
    int size = std::max(cellHeight, 2);
    // Starts at the cell height and shrinks until the line fits; size 2 is the floor and is taken
    // without a test.
    for (; size > 2; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    font.setPixelSize(size);
    // Measured before any stretch is set: a 9 pixel cell and an advance of 10 give a stretch of
    // 90.
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    if (advance > 0)
        font.setStretch(std::clamp(int(cellWidth * 100 / advance), 1, 4000));
    return font;
}

} // namespace

ViewFonts::ViewFonts(const ScreenModel& screen, ViewSettings& settings, QWidget& view)
    : m_screen(screen), m_settings(settings), m_view(view)
{
}

bool ViewFonts::RecalcFont(bool notifyFrame, int width, int height, int weight, int columns)
{
    const int cols = columns > 0 ? columns : m_screen.screenCols;
    const bool wide = cols > 80;
    int newWidth, newHeight, newWeight;
    // A fixed font ignores the size arguments, the options and the window; its sizes may be
    // signed, hence the absolute values.
    if (m_fixedFont) {
        newWidth = std::abs(m_logFont.width);
        newHeight = std::abs(m_logFont.height);
        newWeight = m_logFont.weight;
    } else {
        // Must come before the options are read, because positive arguments reach the new size
        // only through them.
        m_settings.StoreFontSize(wide, width, height, weight);
        const ViewOptions& o = m_settings.options();
        newWidth = wide ? o.width132 : o.width80;
        newHeight = wide ? o.height132 : o.height80;
        newWeight = wide ? o.weight132 : o.weight80;
        if (m_fitToWindow && m_view.width() > 0 && m_view.height() > 0) {
            // Whole pixels only: a view 805 wide with 80 columns gives cells of 10 and leaves 5
            // pixels over.
            newWidth = std::max(1, m_view.width() / cols);
            newHeight = std::max(1, m_view.height() / m_screen.screenRows);
            newWeight = wide ? o.autoWeight132 : o.autoWeight80;
        }
    }
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 2);
    // Compared before the members below take the new values.
    const bool changed = newWidth != m_cellWidth || newHeight != m_cellHeight
        || newWeight != m_logFont.weight || cols != m_columns || m_font.family().isEmpty();
    m_columns = cols;
    m_cellWidth = newWidth;
    m_cellHeight = newHeight;
    if (!m_fixedFont) {
        m_logFont = LogFont();
        m_logFont.height = newHeight;
        m_logFont.width = newWidth;
        m_logFont.weight = newWeight;
        m_logFont.charSet = 255;          // OEM
        m_logFont.pitchAndFamily = 0x31;  // fixed pitch, modern
        std::strncpy(m_logFont.faceName, "Courier New", sizeof m_logFont.faceName - 1);
    }
    if (!changed)
        return false;
    // The font is rebuilt before the signals, so that receivers read the new font and cell size
    // together.
    RebuildFont();
    emit cellSizeChanged(notifyFrame);
    if (!m_fixedFont)
        emit fontSettingsChanged();
    return true;
}

void ViewFonts::SetFitToWindow(bool fit)
{
    m_fitToWindow = fit;
    // With every value -1 the stored sizes stay as they are, and they apply again once fitting is
    // turned off.
    RecalcFont(true, -1, -1, -1, -1);
}

void ViewFonts::UseFontOf(const LogFont& font)
{
    m_logFont = font;
    m_fixedFont = true;
    RecalcFont(false, -1, -1, -1, -1);
}

QFont ViewFonts::TerminalFont(int cellWidth, int cellHeight, int weight)
{
    return cellFont(cellWidth, cellHeight, weight);
}

void ViewFonts::RebuildFont()
{
    m_font = cellFont(m_cellWidth, m_cellHeight, m_logFont.weight);
    m_rawFont = QRawFont::fromFont(m_font);
    // The cached run fonts derive from the old m_font and must go with it.
    m_rawFonts.clear();
}

void ViewFonts::TakeFontSettings(const ViewFontSettings& settings)
{
    m_usePropFont = settings.usePropFont;
    m_variableFont = settings.variableFont;
    // Sent on its own because UseFontOf signals nothing when the cell size stays, though the
    // proportional font may have changed.
    emit redrawNeeded();
    UseFontOf(settings.font);
}

void ViewFonts::SetVariableFont(const QByteArray& face)
{
    if (face == m_variableFont)
        return;
    m_variableFont = face;
    m_settings.WriteOption("Variable Font", face);
}

void ViewFonts::OnFont()
{
    CPropertySheet sheet(tr("Font"), &m_view);
    CFontPage page(*this, m_logFont, !m_fitToWindow, m_usePropFont, m_variableFont);
    sheet.AddPage(&page);
    sheet.exec();
}

void ViewFonts::ApplyFontChoice(const LogFont& font, bool usePropFont, const QByteArray& face)
{
    if (usePropFont != m_usePropFont) {
        m_usePropFont = usePropFont;
        m_settings.WriteOption("UsePropFont", usePropFont);
    }
    SetVariableFont(face);
    // While the font is fitted to the window the chosen size and weight are not applied, and
    // RecalcFont is not called.
    const bool newFont =
        !m_fitToWindow && RecalcFont(true, std::abs(font.width), std::abs(font.height), font.weight, -1);
    emit redrawNeeded();
    if (!newFont)
        emit fontSettingsChanged();
}

int ViewFonts::FontKey(int format)
{
    return format & (0xF | StyleBold | StyleItalic);
}

QFont ViewFonts::RunFont(int format) const
{
    // The low four bits hold the text size; 0 counts as 1.
    const int size = std::max(1, format & 0xF);
    QFont f(m_font);
    if (size > 1 || (format & (StyleBold | StyleItalic))) {
        // Size 2 on a 17 pixel cell gives 2 * 16 + 1 = 33, and a 14 pixel base font then becomes
        // 33 * 14 / 17 = 27.
        const int h = size * (m_cellHeight - 1) + 1;
        f.setPixelSize(std::max(2, h * m_font.pixelSize() / m_cellHeight));
        f.setWeight((format & StyleBold) ? QFont::Bold : QFont::Normal);
        f.setItalic(format & StyleItalic);
    }
    return f;
}

const QRawFont& ViewFonts::RawFontFor(int format) const
{
    const int key = FontKey(format);
    // Key 1 is plain text of size 1, the terminal font itself.
    if (key == 1)
        return m_rawFont;
    auto it = m_rawFonts.find(key);
    if (it == m_rawFonts.end())
        it = m_rawFonts.insert(key, QRawFont::fromFont(RunFont(format)));
    // The reference points into the cache: a later call may insert and RebuildFont clears it, so
    // it should not be kept.
    return *it;
}

QFont ViewFonts::ProportionalFont(int pixels) const
{
    const QSize screenSize = m_view.screen() ? m_view.screen()->size() : QSize(800, 600);
    QFont f(LinuxFaceFor(QStringLiteral("Arial")));
    // On a 1920 x 1080 screen 12 pixels become 12 * 1080 / 600 = 21, and the stretch below is 133,
    // for the wider shape.
    f.setPixelSize(std::max(2, pixels * screenSize.height() / 600));
    f.setStretch(std::clamp(100 * screenSize.width() * 600 / (800 * screenSize.height()), 1, 4000));
    return f;
}
