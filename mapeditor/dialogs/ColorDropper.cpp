/*
 * Runs a colour picking session on a dialog by grabbing the mouse and filtering the dialog's
 * events. Start remembers the colour in the fields, mouse moves go through Pick to Show, and a
 * left press or Cancel leads to End, which releases the mouse and calls the applied hook. The
 * fields themselves carry the result, so they must be up to date before End runs.
 */
#include "ColorDropper.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

ColorRef ScreenPixel(QPoint global)
{
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        return 0;
    // The grab is relative to the screen: global x 2000 on a screen starting at 1920 becomes 80.
    const QPoint local = global - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    return pixel.isNull() ? 0 : FromQColor(pixel.pixelColor(0, 0));
}

ColorDropper::ColorDropper(QDialog* dialog, QPushButton* button, std::array<QLineEdit*, 3> fields,
                           Hooks hooks)
    : QObject(dialog), m_dialog(dialog), m_button(button), m_fields(fields), m_hooks(std::move(hooks))
{
    connect(button, &QPushButton::clicked, this, &ColorDropper::Start);
    dialog->installEventFilter(this);
}

void ColorDropper::Start()
{
    if (m_picking || (m_hooks.allowed && !m_hooks.allowed()))
        return;
    int rgb[3];
    // Text that is no number counts as 0, and larger values keep their low byte, so 300 becomes
    // 44.
    for (int i = 0; i < 3; ++i)
        rgb[i] = m_fields[size_t(i)]->text().toInt() & 0xFF;
    m_remembered = MakeColorRef(rgb[0], rgb[1], rgb[2]);
    m_picking = true;
    m_button->setDown(true);
    // Without tracking, moves would arrive only while a button is held down.
    m_dialog->setMouseTracking(true);
    m_dialog->grabMouse(Qt::CrossCursor);
}

void ColorDropper::End()
{
    // Cleared before the hook runs, so that Picking() is already false there.
    m_picking = false;
    m_button->setDown(false);
    m_dialog->releaseMouse();
    m_dialog->setMouseTracking(false);
    if (m_hooks.applied)
        m_hooks.applied();
}

void ColorDropper::Cancel()
{
    if (!m_picking)
        return;
    // Restored before End, because the applied hook runs on cancelling too.
    Show(m_remembered);
    End();
}

void ColorDropper::Show(ColorRef color)
{
    // Red is the lowest byte: 0xFF8040 gives 64, 128, 255.
    const int rgb[3] = {int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF)};
    for (int i = 0; i < 3; ++i)
        m_fields[size_t(i)]->setText(QString::number(rgb[i]));
}

void ColorDropper::Pick(QPoint global)
{
    if (m_button->rect().contains(m_button->mapFromGlobal(global))) {
        m_dialog->grabMouse(Qt::ArrowCursor);
        Show(m_remembered);
        return;
    }
    m_dialog->grabMouse(Qt::CrossCursor);
    // The preview's own pixel wins over the screen; the screen is read only when the hook is unset
    // or gives no colour.
    const std::optional<ColorRef> preview =
        m_hooks.previewColor ? m_hooks.previewColor(global) : std::nullopt;
    Show(preview ? *preview : ScreenPixel(global));
}

bool ColorDropper::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_picking || watched != m_dialog)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        if (!m_hooks.allowed || m_hooks.allowed())
            Pick(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // Moves are swallowed even while picking is not allowed.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The press samples nothing itself; the colour of the last move stands.
        End();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
