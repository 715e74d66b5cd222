#pragma once

#include "EditorAttributes.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace localedit {

// "Attribute Selection" (dialog 172). The area form shows an area's or a
// control's attribute, text size and font, its kind (hot spot or control)
// and what it sends; the attribute-only form (the brush's) only the
// attribute choices and "Blinking".
class CChooseAttrDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DialogId = 172;
    static constexpr int FirstAttributeButton = 1083;
    static constexpr int BlinkingCheck = 1138;

    // The attribute-only form.
    explicit CChooseAttrDlg(unsigned char attribute, QWidget* parent = nullptr);
    // The area form.
    explicit CChooseAttrDlg(const EditorAttributes::AreaProperties& area, QWidget* parent = nullptr);

    // The chosen attribute byte (a hot spot's carries its code minus 16).
    unsigned char attribute() const;
    EditorAttributes::AreaProperties area() const;

private:
    void BuildAttributes(const EditorAttributes::Choice& choice);
    void BuildArea(const EditorAttributes::AreaProperties& area);
    void AddButtons();

    QButtonGroup* m_attributes = nullptr;
    QCheckBox* m_blinking = nullptr;
    QComboBox* m_textSize = nullptr;
    QCheckBox* m_font[4] = {};
    QComboBox* m_kind = nullptr;
    QSpinBox* m_row = nullptr;
    QSpinBox* m_column = nullptr;
    QLineEdit* m_send = nullptr;
    QCheckBox* m_sendCR = nullptr;
    QLineEdit* m_cleared = nullptr;
    QLineEdit* m_checked = nullptr;
    QSpinBox* m_width = nullptr;
    QCheckBox* m_chained = nullptr;
    QCheckBox* m_rapid = nullptr;
    QLineEdit* m_url = nullptr;
    QCheckBox* m_proportional = nullptr;
    QButtonGroup* m_horizontal = nullptr;
    QButtonGroup* m_vertical = nullptr;
    QCheckBox* m_rightJustified = nullptr;
    QCheckBox* m_password = nullptr;
    QSpinBox* m_firstSeq = nullptr;
};

} // namespace localedit
