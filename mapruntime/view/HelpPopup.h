#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The small popup that shows an object's help text next to the pointer: a
// thin black frame, a dotted shadow, a pale yellow background, sized to its
// word-wrapped text and kept inside its owner window. It closes on any
// click, key or loss of the focus. At most one is open in the process.
class CHelpWnd2 : public QWidget
{
    Q_OBJECT
public:
    // Opens the popup at the screen point (closing the one open before).
    static CHelpWnd2* Open(const QString& text, const QPoint& screenPos, QWidget* owner);
    // Closes the open popup, if any.
    static void CloseHelpWindow();
    // The open popup, or none.
    static CHelpWnd2* Current();

    // Where a popup for text opened at the screen point stands: the text
    // wrapped at 300 with a 3-unit inset, the 1-unit frame and the 6-unit
    // shadow, moved left and up so that it ends inside the owner's rectangle.
    static QRect PopupRect(const QString& text, const QFont& font, const QPoint& screenPos,
                           const QRect& ownerRect);

    static constexpr int kWrapWidth = 300;
    static constexpr int kInset = 3;
    static constexpr int kFrame = 1;
    static constexpr int kShadow = 6;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    CHelpWnd2(const QString& text, QWidget* owner);
    ~CHelpWnd2() override;

    QString m_text;
    static QPointer<CHelpWnd2> s_open;
};
