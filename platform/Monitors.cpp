/*
 * Wraps QScreen lookups and answers with empty values when no screen is attached.
 */
#include "Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

CMonitor CMonitor::FromWindow(const QWidget* window)
{
    CMonitor monitor;
    // A window without a screen falls back to the primary one, which may itself be null.
    monitor.Attach(window && window->screen() ? window->screen() : QGuiApplication::primaryScreen());
    return monitor;
}

CMonitor CMonitor::Primary()
{
    return FromWindow(nullptr);
}

QRect CMonitor::GetMonitorRect() const
{
    return m_screen ? m_screen->geometry() : QRect();
}

QString CMonitor::GetDeviceName() const
{
    return m_screen ? m_screen->name() : QString();
}

QSize CMonitor::GetScreenResolution() const
{
    return m_screen ? m_screen->size() : QSize();
}

bool IsPaletteDisplay()
{
    // Worked out on the first call and kept, so later screen changes go unnoticed.
    static const bool palette = [] {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen && screen->depth() <= 8;
    }();
    return palette;
}
