#pragma once

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>
#include <optional>

#include "Gdi.h"

class QDialog;
class QLineEdit;
class QPushButton;

// Picks a colour from the screen into three red, green and blue fields:
// clicking the dropper starts picking (the dialog holds the mouse), every
// move writes the colour under the pointer into the fields (the remembered
// one over the dropper itself), a left click ends it and applies the
// colour, Cancel restores the remembered colour and ends it.
class ColorDropper : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // The colour of a preview pixel at the global point, when the
        // point is on the preview.
        std::function<std::optional<ColorRef>(QPoint global)> previewColor;
        // Picking is possible now.
        std::function<bool()> allowed;
        // The picked colour is in the fields.
        std::function<void()> applied;
    };

    ColorDropper(QDialog* dialog, QPushButton* button, std::array<QLineEdit*, 3> fields, Hooks hooks);

    bool Picking() const { return m_picking; }
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();
    void End();
    void Pick(QPoint global);
    void Show(ColorRef color);

    QDialog* m_dialog;
    QPushButton* m_button;
    std::array<QLineEdit*, 3> m_fields;
    Hooks m_hooks;
    ColorRef m_remembered = 0;
    bool m_picking = false;
};

// The colour of the screen pixel at the global point.
ColorRef ScreenPixel(QPoint global);
