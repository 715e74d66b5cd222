/*
 * Edits a rectangle's corners, colours and weight through working copies: corner texts and red,
 * green and blue numbers. OnInitDialog derives these copies from the public values before the base
 * class fills the controls, and OnOK converts them back once the base class has accepted the
 * input. Both colour rows share the same construction and the same picker step, each working on
 * its own ColorRow member.
 */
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
    // Must come before the next statement, which looks up the ID field this block creates.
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
    row.fields = AddColorFields(firstField, row.rgb, line, {"Red", "Green", "Blue"});
    QPushButton* set = NewButton(setId, QStringLiteral("Set"), line);
    row.set = set;
    // The row is captured by reference, which holds because both rows are members of the dialog
    // and live as long as the connections made to it.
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
    // Takes in what the user has typed first, since the reload at the end rewrites all bound
    // fields from their values; invalid input stops here, before the picker opens.
    if (!UpdateData(true))
        return;
    const std::optional<ColorRef> chosen = Pickers().chooseColor(JoinColor(row.rgb), this);
    if (!chosen)
        return;
    SplitColor(*chosen, row.rgb);
    UpdateData(false);
}

void CRectPropDlg::OnInitDialog()
{
    // The texts and colour numbers must be ready before the base call, which moves them into the
    // controls.
    m_topLeftText = FormatIntPair(topLeft.x(), topLeft.y()).toLatin1();
    m_bottomRightText = FormatIntPair(bottomRight.x(), bottomRight.y()).toLatin1();
    // Set on each showing, so an unticked foreground box does not survive a reopening.
    m_foregroundShown = 1;
    SplitColor(foreground, m_fg.rgb);
    SplitColor(background, m_bg.rgb);
    PropertyDialog::OnInitDialog();
    // the box rules: the foreground row is always on
    for (QWidget* w : m_bg.fields)
        w->setEnabled(backgroundOn == 1);
    // Set directly because toggled fires just on a change: a box that was already unticked would
    // leave its row enabled.
    m_bg.set->setEnabled(backgroundOn == 1);
}

bool CRectPropDlg::OnOK()
{
    if (!PropertyDialog::OnOK())
        return false;
    // A text that does not parse as a pair leaves its corner at the earlier value, without a
    // message, and the dialog still closes.
    if (const auto p = ParseIntPair(ToText(m_topLeftText)))
        topLeft = QPoint(p->first, p->second);
    if (const auto p = ParseIntPair(ToText(m_bottomRightText)))
        bottomRight = QPoint(p->first, p->second);
    foreground = JoinColor(m_fg.rgb);
    background = JoinColor(m_bg.rgb);
    return true;
}
