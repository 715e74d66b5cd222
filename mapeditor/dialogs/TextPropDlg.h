#pragma once

#include "PropertyDialog.h"

class CColorCBox;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;

// The text area dialog (titled "Rectangle Properties"): border,
// background, text with its font and alignment, the mouse-over colour
// changes and the click notifications.
class CTextPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CTextPropDlg(QWidget* parent);

    struct ColorValue
    {
        ColorRef color = 0;
        int index = -1;
    };
    int border = 0;
    ColorValue borderColor;
    int thickness = 1;
    int printBorder = 0;
    int background = 0;
    ColorValue bgColor;
    int printBackground = 0;
    int hasText = 0;
    int printText = 0;
    int useDefaultFont = 0;
    int fontIndex = -1;
    int horzAlign = 0;
    int vertAlign = 0;
    // The object's own LOGFONT: the font dialog writes straight into it.
    LogFont* logFont = nullptr;
    ColorRef textColor = 0;
    QByteArray text;
    int changeColors = 0;
    int showHelpText = 0;
    int sendEvent = 0;
    int moChangeText = 0;
    ColorValue moTextColor;
    int moChangeBg = 0;
    ColorValue moBgColor;
    int moChangeBorder = 0;
    ColorValue moBorderColor;
    int hoverTab = 0;
    int leftClick = 0;
    int rightClick = 0;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    // the rows of the dialog, top to bottom
    void AddBorderRow();
    void AddBackgroundRow();
    void AddTextRow();
    void AddAlignmentRow();
    void AddMouseOverGroup();
    // A default font, the Font button and leaving the default fonts.
    void ConnectFontChoice();
    CColorCBox* AddColorCombo(int id, ColorValue& value, QBoxLayout* row);
    void ApplyRules();
    void ApplyMouseOverRules();
    void ApplyFontToText();
    void ChooseFont();

    struct ColorCombo
    {
        CColorCBox* combo;
        ColorValue* value;
    };
    std::vector<ColorCombo> m_colors;
    QCheckBox* m_border;
    QCheckBox* m_background;
    QCheckBox* m_text;
    QCheckBox* m_useDefaultFont;
    QComboBox* m_fontList;
    QCheckBox* m_changeColors;
    QCheckBox* m_moText;
    QCheckBox* m_moBg;
    QCheckBox* m_moBorder;
    QPlainTextEdit* m_textField;
};
