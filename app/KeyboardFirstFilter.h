#pragma once

#include <QObject>
#include <functional>

class ShownMapView;

// The client's event filter on the application: typed keys go before host
// output and timers, user input restarts the inactivity timers, and Escape
// goes to a shown map view instead of the terminal view.
class KeyboardFirstFilter : public QObject
{
    Q_OBJECT
public:
    // onUserInput: a key, mouse button or wheel event arrives; mapView: the
    // map view the primary frame shows (null when none).
    KeyboardFirstFilter(std::function<void()> onUserInput, std::function<ShownMapView*()> mapView,
                        QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onUserInput;
    std::function<ShownMapView*()> m_mapView;
    bool m_flushing = false;
    // The loop level of the keyboard pass (deeper loops are not held back).
    int m_flushLoopLevel = 0;
};
