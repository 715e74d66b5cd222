#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "FontConversion.h"
#include "Gdi.h"

class QFont;
class QWidget;

// The system's colour, font and file-open dialogs as the property dialogs
// use them. Each is a replaceable function so that tests can answer them;
// the defaults run the real dialogs.
struct SystemPickers
{
    // The chosen colour, nullopt on Cancel.
    using ColorPicker = std::function<std::optional<ColorRef>(ColorRef start, QWidget* parent)>;
    // Edits font in place; false on Cancel. fixedPitch limits the choice.
    using FontPicker = std::function<bool(LogFont& font, ColorRef& color, bool fixedPitch, QWidget* parent)>;

    static std::optional<ColorRef> ChooseColor(ColorRef start, QWidget* parent);
    static bool ChooseFont(LogFont& font, ColorRef& color, bool fixedPitch, QWidget* parent);
    // A full path, empty on Cancel.
    static QString ChooseFile(QWidget* parent);

    static void SetColorPicker(ColorPicker picker);
    static void SetFontPicker(FontPicker picker);
};

QString FaceName(const LogFont& font);
