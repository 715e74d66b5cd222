/*
 * Supplies the system's colour, font and file dialogs as the default pickers, converting between
 * Qt's types and the map's own. The colour and font pickers are replaceable function members,
 * while the file dialog is a static call.
 */
#include "SystemPickers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>

#include "LvObject.h"
#include "ObjectFont.h"

namespace {

std::optional<ColorRef> RealColorDialog(ColorRef start, QWidget* parent)
{
    // Qt reports Cancel as an invalid colour.
    const QColor chosen = QColorDialog::getColor(ToQColor(start), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return FromQColor(chosen);
}

// The colour argument is left untouched, as this dialog offers no colour choice.
bool RealFontDialog(LogFont& font, ColorRef&, bool fixedPitch, QWidget* parent)
{
    bool ok = false;
    QFontDialog::FontDialogOptions options;
    if (fixedPitch)
        options |= QFontDialog::MonospacedFonts;
    const QFont chosen =
        QFontDialog::getFont(&ok, MakeFont(font, false), parent, QString(), options);
    // Qt returns a font on Cancel too, so the caller's font is replaced on OK alone.
    if (ok)
        font = LogFontFromQFont(chosen);
    return ok;
}

QString RealFileDialog(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent);
}

} // namespace

SystemPickers::SystemPickers() : chooseColor(RealColorDialog), chooseFont(RealFontDialog)
{
}

QString SystemPickers::ChooseFile(QWidget* parent)
{
    return RealFileDialog(parent);
}

QString FaceName(const LogFont& font)
{
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // read correctly.
    return QString::fromLatin1(font.faceName, int(qstrnlen(font.faceName, sizeof font.faceName)));
}
