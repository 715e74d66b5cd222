#pragma once

#include "EditorAttributes.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;

namespace localedit {

// "Attribute Selection" (dialog 172) in its attribute-only form: the
// sixteen attribute choices and "Blinking", as the brush uses them.
class CChooseAttrDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DialogId = 172;
    static constexpr int FirstAttributeButton = 1083;
    static constexpr int BlinkingCheck = 1138;

    explicit CChooseAttrDlg(unsigned char attribute, QWidget* parent = nullptr);

    // The chosen attribute byte.
    unsigned char attribute() const;

private:
    QButtonGroup* m_attributes;
    QCheckBox* m_blinking;
};

} // namespace localedit
