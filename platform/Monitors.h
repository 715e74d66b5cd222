#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QScreen;
class QWidget;

// One display monitor (a QScreen).
class CMonitor
{
public:
    CMonitor() = default;

    // The monitor nearest to the window; the primary monitor for none.
    static CMonitor FromWindow(const QWidget* window);
    static CMonitor Primary();

    void Attach(QScreen* screen) { m_screen = screen; }
    bool IsValid() const { return m_screen != nullptr; }

    QRect GetMonitorRect() const;
    QString GetDeviceName() const;
    QSize GetScreenResolution() const;

private:
    QScreen* m_screen = nullptr;
};

// TRUE when the primary display shows a palette (8 bits or fewer per pixel).
bool IsPaletteDisplay();
