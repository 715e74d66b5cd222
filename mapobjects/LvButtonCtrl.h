#pragma once

#include <QAbstractButton>
#include <QImage>
#include <array>

#include "Gdi.h"
#include "SystemColors.h"

class QBuffer;

// The picture states of a button.
enum ButtonImageState { kStateUp = 0, kStateDown, kStateFocus, kStateDisabled, kStateMouseOver, kStateCount };

// The state a button shows: a forced state 0..4 wins; then down, focus (not
// while hovered), disabled, mouse-over, up.
int ChooseButtonState(int forced, bool down, bool focused, bool disabled, bool hovered);

// The picture of a disabled state derived from the up picture: every pixel
// becomes the grey 128 + red / 4.
QImage GreyedPicture(const QImage& up);

// How a button looks: its pictures and the settings of its face. The
// object keeps it (it lives without a window too); the window paints it.
struct ButtonLook
{
    std::array<QImage, kStateCount> bitmaps;
    std::array<bool, kStateCount> derived{};
    std::array<int, kStateCount> transparent{};
    std::array<ColorRef, kStateCount> transcolor{};
    std::array<int, kStateCount> drawborders{1, 1, 1, 1, 1};
    std::array<int, kStateCount> filltransparency{};
    std::array<ColorRef, kStateCount> fillcolor{};
    int transparentbt = 0;
    int mouseOverState = 0;
    int upraised = 1;
    int bitmapbutton = 0;
    ColorRef textColor = kButtonTextColor;
    ColorRef faceColor = kButtonFaceColor;
    int defaultbutton = 0;
    int forcedState = -1;

    // Loads the five state pictures (a null file leaves the state empty),
    // then derives the missing ones; TRUE when every given file decoded.
    bool LoadBitmaps(const std::array<QBuffer*, kStateCount>& files);
    // Every empty state other than up takes a copy of the up picture.
    void DeriveMissing();
    // Paints the face of the state over rect.
    void Draw(QPainter& painter, const QRect& rect, int state, const QString& caption, bool focused) const;

private:
    void drawBitmapFace(QPainter& painter, const QRect& rect, int state, bool focused) const;
    void drawTextFace(QPainter& painter, const QRect& rect, int state, const QString& caption,
                      bool focused) const;
};

// The window of a map button: paints its object's look and tells about
// focus changes.
class CLvButtonCtrl : public QAbstractButton
{
    Q_OBJECT
public:
    CLvButtonCtrl(ButtonLook& look, QWidget* parent);

    int CurrentState() const;
    // A bitmap button takes the size of its pictures.
    void FitToPicture();
    ButtonLook& look() const { return look_; }

signals:
    void focusChanged(bool in);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ButtonLook& look_;
};
