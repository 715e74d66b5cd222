#pragma once

#include <QLabel>
#include <QTimer>

// The map view's help tip: a multi-line tip shown at once at a screen point
// and hidden again after five seconds, at most 305 pixels wide.
class MapToolTip : public QLabel
{
    Q_OBJECT
public:
    explicit MapToolTip(QWidget* parent);

    void ShowAt(const QString& text, const QPoint& screenPos);
    void Hide();
    // The timer that hides the tip once its display time is over.
    const QTimer& DisplayTimer() const { return m_autoPop; }
    // What the display timer does when it fires.
    void OnDisplayTimeOver() { Hide(); }

    static constexpr int kDisplayTime = 5000;
    static constexpr int kMaxWidth = 305;

private:
    QTimer m_autoPop;
};
