/*
 * Builds the text area's property dialog and keeps its controls consistent while it is open. The
 * constructor adds the rows and binds controls to the public fields; the caller then sets those
 * fields, and OnInitDialog fills the colour combos and the font list from them. After that, clicks
 * lead to ApplyRules, which enables and disables controls, and to ApplyFontToText, which previews
 * font, colour and horizontal alignment in the text field. The font handlers write fontIndex,
 * textColor and the caller's logFont at once, and OnOK settles fontIndex after the base class has
 * accepted the input.
 */
#include "TextPropDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ColorComboBox.h"
#include "ControlIds.h"
#include "DefaultFonts.h"
#include "LvObject.h"
#include "NamedChoices.h"
#include "ObjectFont.h"
#include "SystemPickers.h"

using namespace ControlId;

// The control pointers have no initial value until the Add functions assign them, so the
// connections at the end must follow all the rows.
CTextPropDlg::CTextPropDlg(QWidget* parent)
    : PropertyDialog(2136, QStringLiteral("Rectangle Properties"), parent)
{
    CommonLayout layout;
    layout.tabStop = false;
    AddCommonBlock(layout);
    AddBorderRow();
    AddBackgroundRow();
    AddTextRow();
    AddAlignmentRow();
    m_textField = NewTextArea(ItemText, AddRow());
    BindText(m_textField, &text);
    DescribeOnLeave(m_textField, &text, false);
    AddMouseOverGroup();
    QBoxLayout* row = AddRow();
    BindCheck(NewCheck(LeftClick, QStringLiteral("Notify when left clicked"), row), &leftClick);
    BindCheck(NewCheck(RightClick, QStringLiteral("Notify when right clicked"), row), &rightClick);

    // Each of these boxes switches other controls on or off, so they share one handler that works
    // out the whole state anew. The clicked signal comes from the user and not from setChecked,
    // which is why OnInitDialog has to call ApplyRules itself.
    for (QCheckBox* box :
         {m_border, m_background, m_text, m_useDefaultFont, m_changeColors, m_moText, m_moBg, m_moBorder})
        connect(box, &QCheckBox::clicked, this, [this] { ApplyRules(); });
    ConnectFontChoice();
}

void CTextPropDlg::AddBorderRow()
{
    QBoxLayout* row = AddRow();
    m_border = NewCheck(Border, QStringLiteral("Border"), row);
    BindCheck(m_border, &border);
    AddColorCombo(BorderColor, borderColor, row);
    // The range starts at 1: having no border is expressed by the check box, not by a thickness of
    // 0.
    BindNumber(NewEdit(Weight, row, QStringLiteral("Thickness")), &thickness, NumberRule::Between(1, 20));
    NewLabel(QStringLiteral("pixels."), row);
    BindCheck(NewCheck(Print, QStringLiteral("Print"), row), &printBorder);
}

void CTextPropDlg::AddBackgroundRow()
{
    QBoxLayout* row = AddRow();
    m_background = NewCheck(Background, QStringLiteral("Background"), row);
    BindCheck(m_background, &background);
    AddColorCombo(BgColor, bgColor, row);
    BindCheck(NewCheck(PrintBackground, QStringLiteral("Print"), row), &printBackground);
}

void CTextPropDlg::AddTextRow()
{
    QBoxLayout* row = AddRow();
    m_text = NewCheck(TextOn, QStringLiteral("Text"), row);
    BindCheck(m_text, &hasText);
    BindCheck(NewCheck(PrintText, QStringLiteral("Print"), row), &printText);
    m_useDefaultFont = NewCheck(UseDefaultFont, QStringLiteral("Use a default font"), row);
    BindCheck(m_useDefaultFont, &useDefaultFont);
    m_fontList = NewCombo(TextFontList, row);
    NewButton(Font, QStringLiteral("Font"), row);
}

void CTextPropDlg::AddAlignmentRow()
{
    QBoxLayout* row = AddRow();
    std::vector<QRadioButton*> horz, vert;
    NewLabel(QStringLiteral("Horizontal alignment"), row);
    for (auto [id, caption] : {std::pair{HorzLeft, "Left"}, {HorzCenter, "Center"}, {HorzRight, "Right"}})
        horz.push_back(NewRadio(id, QString::fromLatin1(caption), row));
    NewLabel(QStringLiteral("Vertical alignment"), row);
    for (auto [id, caption] : {std::pair{VertTop, "Top"}, {VertCenter, "Center"}, {VertBottom, "Bottom"}})
        vert.push_back(NewRadio(id, QString::fromLatin1(caption), row));
    BindRadios(horz, &horzAlign);
    BindRadios(vert, &vertAlign);
    // Only the horizontal buttons refresh the preview, because ApplyFontToText does not look at
    // the vertical alignment.
    for (QRadioButton* radio : horz)
        connect(radio, &QRadioButton::clicked, this, [this] { ApplyFontToText(); });
}

void CTextPropDlg::AddMouseOverGroup()
{
    auto* group = new QGroupBox(QStringLiteral("On Mouse Over"), this);
    auto* mo = new QVBoxLayout(group);
    Body()->addWidget(group);
    QBoxLayout* row = AddRow(mo);
    m_changeColors = NewCheck(ChangeColors, QStringLiteral("Change Colors"), row);
    BindCheck(m_changeColors, &changeColors);
    QCheckBox* showHelp = NewCheck(ShowHelpText, QStringLiteral("Show help text"), row);
    BindCheck(showHelp, &showHelpText);
    QCheckBox* send = NewCheck(SendEvent, QStringLiteral("Send Event"), row);
    BindCheck(send, &sendEvent);
    BindCheck(NewCheck(HoverTab, QStringLiteral("Tab In Hover Event"), row), &hoverTab);
    row = AddRow(mo);
    m_moText = NewCheck(MoText, QStringLiteral("Text"), row);
    BindCheck(m_moText, &moChangeText);
    AddColorCombo(MoTextColor, moTextColor, row);
    m_moBg = NewCheck(MoBackground, QStringLiteral("Background"), row);
    BindCheck(m_moBg, &moChangeBg);
    AddColorCombo(MoBgColor, moBgColor, row);
    m_moBorder = NewCheck(MoBorder, QStringLiteral("Border"), row);
    BindCheck(m_moBorder, &moChangeBorder);
    AddColorCombo(MoBorderColor, moBorderColor, row);
    // showing the help text and sending the event exclude each other
    connect(showHelp, &QCheckBox::clicked, this, [send](bool on) {
        if (on)
            send->setChecked(false);
    });
    // setChecked does not emit clicked, so the two handlers cannot set each other off. Unticking
    // one box leaves the other alone, so both may be off at once.
    connect(send, &QCheckBox::clicked, this, [showHelp](bool on) {
        if (on)
            showHelp->setChecked(false);
    });
}

void CTextPropDlg::ConnectFontChoice()
{
    // -1 means that no default font is in use. Ticking the box sets no index by itself; that takes
    // a choice from the list.
    connect(m_useDefaultFont, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            fontIndex = -1;
    });
    // The activated signal reports user choices only, so setting the current index from code
    // leaves textColor alone. The list position is used directly as the index into
    // theDefaultFonts, so both must keep the same order; a position outside the table is ignored.
    connect(m_fontList, &QComboBox::activated, this, [this](int chosen) {
        if (chosen < 0 || chosen >= int(theDefaultFonts.size()))
            return;
        fontIndex = chosen;
        // Only the colour is copied from the default font. logFont is not touched, so the field
        // keeps its face and shows the new colour.
        textColor = theDefaultFonts[chosen].GetColor();
        ApplyFontToText();
    });
    connect(ControlAs<QPushButton>(Font), &QPushButton::clicked, this, [this] { ChooseFont(); });
}

// Keeps the address of value, both for the colour choice and in m_colors, so value must live as
// long as the dialog; the callers pass its own members.
CColorCBox* CTextPropDlg::AddColorCombo(int id, ColorValue& value, QBoxLayout* row)
{
    auto* combo = AddControl(id, new CColorCBox(this));
    row->addWidget(combo);
    ConnectColorChoice(combo, &value.color, &value.index, true, Pickers());
    // The combo cannot be filled yet, because the caller sets the colours after construction.
    // OnInitDialog walks this list to do it.
    m_colors.push_back({combo, &value});
    return combo;
}

// ApplyFontToText and ApplyRules read the buttons and boxes themselves, so they come last, once
// the base class call and the fills are done.
void CTextPropDlg::OnInitDialog()
{
    PropertyDialog::OnInitDialog();
    for (const ColorCombo& c : m_colors)
        c.combo->FillNamed(c.value->color, c.value->index);
    FillFontList(m_fontList, fontIndex, false);
    ApplyFontToText();
    ApplyRules();
}

// Derives the enabled state from the boxes as they stand on screen, not from the bound fields, so
// it can run at any moment and gives the same result when repeated.
void CTextPropDlg::ApplyRules()
{
    const bool border = m_border->isChecked();
    SetEnabled({Control(BorderColor), Control(Weight), Control(Print)}, border);
    SetEnabled({Control(BgColor), Control(PrintBackground)}, m_background->isChecked());
    const bool textOn = m_text->isChecked();
    for (int id : {HorzLeft, HorzCenter, HorzRight, VertTop, VertCenter, VertBottom, Font, ItemText,
                   PrintText, UseDefaultFont})
        Control(id)->setEnabled(textOn);
    const bool named = m_useDefaultFont->isChecked();
    m_fontList->setEnabled(textOn && named);
    // The loop above has already enabled Font along with the other text controls, so this must
    // follow it. With Text and the default font both ticked, the list is enabled and Font is not;
    // with only Text ticked it is the reverse; with Text off both are disabled.
    Control(Font)->setEnabled(textOn && !named);
    ApplyMouseOverRules();
}

// A colour combo needs two ticks, Change Colors and its own box. Unticking Change Colors disables
// the three boxes but keeps their ticks, so ticking it again brings the same combos back.
void CTextPropDlg::ApplyMouseOverRules()
{
    const bool change = m_changeColors->isChecked();
    SetEnabled({m_moText, m_moBg, m_moBorder}, change);
    Control(MoTextColor)->setEnabled(change && m_moText->isChecked());
    Control(MoBgColor)->setEnabled(change && m_moBg->isChecked());
    Control(MoBorderColor)->setEnabled(change && m_moBorder->isChecked());
}

void CTextPropDlg::ApplyFontToText()
{
    // An empty face name means that no font has been set, and the field then keeps the font it
    // has. The colour and alignment below are applied either way.
    if (logFont && logFont->faceName[0])
        m_textField->setFont(MakeFont(*logFont, false));
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Text, ToQColor(textColor));
    m_textField->setPalette(palette);
    // The buttons are read directly, so a click shows at once. Left is the result whenever neither
    // Center nor Right is ticked.
    const int horz = Ticked(qobject_cast<QRadioButton*>(Control(HorzCenter)))  ? Qt::AlignHCenter
                     : Ticked(qobject_cast<QRadioButton*>(Control(HorzRight))) ? Qt::AlignRight
                                                                               : Qt::AlignLeft;
    // Changing a copy of the present option keeps its other settings, such as the wrap mode.
    QTextOption option = m_textField->document()->defaultTextOption();
    option.setAlignment(Qt::Alignment(horz));
    m_textField->document()->setDefaultTextOption(option);
}

void CTextPropDlg::ChooseFont()
{
    if (!logFont)
        return;
    // Gives the picker a real font to start from. The write goes into the caller's LogFont and
    // stays there even when the picker is cancelled.
    if (logFont->faceName[0] == 0)
        *logFont = DefaultArialLogFont();
    if (!Pickers().chooseFont(*logFont, textColor, false, this))
        return;
    ApplyFontToText();
    if (fontIndex >= 0)
        m_fontList->setCurrentIndex(fontIndex);
}

bool CTextPropDlg::OnOK()
{
    if (!PropertyDialog::OnOK())
        return false;
    // useDefaultFont is a bound field, so it is tested only after the base class has accepted the
    // input. A refused OK leaves fontIndex as it was.
    if (!useDefaultFont)
        fontIndex = -1;
    return true;
}
