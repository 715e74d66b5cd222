#pragma once

#include <QCheckBox>
#include <QRadioButton>

// The window of a radio-button or check-box object: the whole rectangle
// takes clicks, not only the mark and the caption.
template <typename Button>
class WholeRectButton : public Button
{
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& at) const override { return this->rect().contains(at); }
};

using MapRadioWindow = WholeRectButton<QRadioButton>;
using MapCheckBoxWindow = WholeRectButton<QCheckBox>;
