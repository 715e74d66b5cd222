#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

// The splash picture over the main frame at start-up: a frameless window
// that goes after 1500 ms, or at the first key or button press, which it
// swallows.
class CSplashWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ShowMs = 1500;

    static void EnableSplash(bool on);
    static bool IsShowing();
    // Shows the splash centred over the frame, when enabled and none shows.
    static void ShowSplash(QWidget* frame);
    static void HideSplash();
    // The picture the splash shows.
    static QImage SplashPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit CSplashWnd(QWidget* frame);
    ~CSplashWnd() override;

    QImage m_picture;
};
