/*
 * Edits a line's end points, colour and weight. The two points follow the typing directly, while
 * the colour is read from its list once more on OK. The weight goes through the ordinary number
 * binding and its check.
 */
#include "LinePropDlg.h"

#include <QGroupBox>
#include <QLineEdit>

#include "ColorComboBox.h"
#include "ControlIds.h"
#include "NamedChoices.h"

namespace {

// Each change of a point text moves the point at once; a text without a
// comma leaves it.
void TrackPointText(QLineEdit* edit, QPoint* point)
{
    // The context object is the edit, so the connection ends with it; the point must live at least
    // that long.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [point](const QString& text) {
        if (const auto pair = ParseIntPair(text))
            *point = QPoint(pair->first, pair->second);
    });
}

} // namespace

CLinePropDlg::CLinePropDlg(QWidget* parent) : PropertyDialog(2134, QStringLiteral("Line Properties"), parent)
{
    CommonLayout layout;
    layout.geometry = false;
    layout.tabStop = false;
    layout.itemTextButtons = false;
    AddCommonBlock(layout);
    QBoxLayout* row = AddRow();
    QLineEdit* p1 = NewEdit(ControlId::Point1, row, QStringLiteral("Point 1"));
    QLineEdit* p2 = NewEdit(ControlId::Point2, row, QStringLiteral("Point 2"));
    TrackPointText(p1, &point1);
    TrackPointText(p2, &point2);
    // Fills the field from the point and has a check that raises no objection, as the point is
    // already up to date. A malformed text therefore does not hold up OK; the last readable pair
    // counts.
    Bind(
        p1, [this, p1] { p1->setText(FormatIntPair(point1.x(), point1.y())); }, [] { return std::nullopt; });
    Bind(
        p2, [this, p2] { p2->setText(FormatIntPair(point2.x(), point2.y())); }, [] { return std::nullopt; });
    row = AddRow();
    NewLabel(QStringLiteral("Color"), row);
    m_color = AddControl(ControlId::LineColor, new CColorCBox(this));
    row->addWidget(m_color);
    ConnectColorChoice(m_color, &color, &colorIndex, false, Pickers());
    BindNumber(NewEdit(ControlId::Weight, row, QStringLiteral("Weight")), &weight, NumberRule::Unsigned());
}

void CLinePropDlg::OnInitDialog()
{
    PropertyDialog::OnInitDialog();
    // Uses the colour and index the caller set before the run.
    m_color->FillNamed(color, colorIndex);
}

bool CLinePropDlg::OnOK()
{
    // The colour is taken over after the other fields pass, so a refused weight leaves it for the
    // next OK.
    if (!PropertyDialog::OnOK())
        return false;
    TakeNamedColor(m_color, &color, &colorIndex);
    return true;
}
