#include "RectPropDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ControlIds.h"
#include "SystemPickers.h"

CRectPropDlg::CRectPropDlg(QWidget* parent)
    : PropertyDialog(2135, QStringLiteral("Rectangle Properties (OBSOLETE!!!)"), parent)
{
    CommonLayout layout;
    layout.geometry = false;
    layout.securityExempt = layout.tabStop = layout.enabledVisible = layout.itemTextButtons = false;
    AddCommonBlock(layout);
    // any text in the ID field of this dialog
    qobject_cast<QLineEdit*>(Control(ControlId::Id))->setValidator(nullptr);
    QBoxLayout* row = AddRow();
    BindText(NewEdit(ControlId::Point1, row, QStringLiteral("Top Left")), &m_topLeftText);
    BindText(NewEdit(ControlId::Point2, row, QStringLiteral("Bottom Right")), &m_bottomRightText);
    AddColorRow(m_fg, ControlId::Foreground, QStringLiteral("Foreground"), ControlId::FgRed, ControlId::FgSet,
                &m_foregroundShown);
    AddColorRow(m_bg, ControlId::Background, QStringLiteral("Background"), ControlId::BgRed, ControlId::BgSet,
                &backgroundOn);
    BindNumber(NewEdit(ControlId::Weight, AddRow(), QStringLiteral("Weight")), &weight,
               NumberRule::Unsigned());
}

void CRectPropDlg::AddColorRow(ColorRow& row, int box, const QString& caption, int firstField, int setId,
                               int* boxValue)
{
    QBoxLayout* line = AddRow();
    QCheckBox* check = NewCheck(box, caption, line);
    BindCheck(check, boxValue);
    int* parts[3] = {&row.red, &row.green, &row.blue};
    const char* names[3] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = NewEdit(firstField + i, line, QString::fromLatin1(names[i]));
        BindNumber(edit, parts[i], NumberRule::Between(0, 255));
        row.fields[i] = edit;
    }
    QPushButton* set = NewButton(setId, QStringLiteral("Set"), line);
    row.set = set;
    auto rule = [&row, check] {
        for (QWidget* w : row.fields)
            w->setEnabled(check->isChecked());
        row.set->setEnabled(check->isChecked());
    };
    connect(check, &QCheckBox::toggled, this, rule);
    connect(set, &QPushButton::clicked, this, [this, &row] { PickColor(row); });
}

void CRectPropDlg::PickColor(ColorRow& row)
{
    if (!UpdateData(true))
        return;
    const std::optional<ColorRef> chosen = SystemPickers::ChooseColor(Join(row), this);
    if (!chosen)
        return;
    Split(*chosen, row);
    UpdateData(false);
}

void CRectPropDlg::Split(ColorRef color, ColorRow& row)
{
    row.red = int(color & 0xFF);
    row.green = int(color >> 8 & 0xFF);
    row.blue = int(color >> 16 & 0xFF);
}

ColorRef CRectPropDlg::Join(const ColorRow& row)
{
    return ColorRef(row.red + 256 * row.green + 65536 * row.blue);
}

void CRectPropDlg::OnInitDialog()
{
    m_topLeftText = FormatIntPair(topLeft.x(), topLeft.y()).toLatin1();
    m_bottomRightText = FormatIntPair(bottomRight.x(), bottomRight.y()).toLatin1();
    m_foregroundShown = 1;
    Split(foreground, m_fg);
    Split(background, m_bg);
    PropertyDialog::OnInitDialog();
    // the box rules: the foreground row is always on
    for (QWidget* w : m_bg.fields)
        w->setEnabled(backgroundOn == 1);
    m_bg.set->setEnabled(backgroundOn == 1);
}

bool CRectPropDlg::OnOK()
{
    if (!PropertyDialog::OnOK())
        return false;
    if (const auto p = ParseIntPair(ToText(m_topLeftText)))
        topLeft = QPoint(p->first, p->second);
    if (const auto p = ParseIntPair(ToText(m_bottomRightText)))
        bottomRight = QPoint(p->first, p->second);
    foreground = Join(m_fg);
    background = Join(m_bg);
    return true;
}
