#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "FontConversion.h"
#include "Gdi.h"

class QFont;
class QWidget;

// The system's colour, font and file-open dialogs as the property dialogs
// use them. A property dialog opens the colour and font pickers of the
// context it runs in: the system's dialogs unless that context was given
// others.
struct SystemPickers
{
    // The chosen colour, nullopt on Cancel.
    using ColorPicker = std::function<std::optional<ColorRef>(ColorRef start, QWidget* parent)>;
    // Edits font in place; false on Cancel. fixedPitch limits the choice.
    using FontPicker = std::function<bool(LogFont& font, ColorRef& color, bool fixedPitch, QWidget* parent)>;

    // The system's colour and font dialogs.
    SystemPickers();

    ColorPicker chooseColor;
    FontPicker chooseFont;

    // A full path, empty on Cancel.
    static QString ChooseFile(QWidget* parent);
};

QString FaceName(const LogFont& font);
