/*
 * Lets the user edit the colours and borders of the eight named attributes on a working copy,
 * m_rows. The buttons change that copy and end in RowsChanged, which refreshes the samples and
 * marks the page modified. OnApply hands the copy to the view, and OnCancel gives back the colours
 * and set number taken when the page was built. Rows, samples and button ids share one index, in
 * the order of the attribute tables.
 */
#include "ColorsPage.h"

#include "Cp1252.h"
#include "ViewColors.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

namespace {

// The button is made without a parent; the widget that holds the layout becomes its owner. The id
// serves as object name, so a button can be found by its number.
QPushButton* AddButton(QGridLayout* grid, const QString& text, int id, int row, int column)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    grid->addWidget(button, row, column);
    return button;
}

// A raised edge lights the top and left, a sunken one the bottom and right;
// etched and bump draw two lines.
void DrawBorder(QPainter& p, const QRect& r, int border)
{
    const QColor light(255, 255, 255), dark(128, 128, 128);
    auto edge = [&](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    const QRect inner = r.adjusted(1, 1, -1, -1);
    switch (border) {
    case AttributeStyle::Raised:
        edge(r, light, dark);
        break;
    case AttributeStyle::Sunken:
        edge(r, dark, light);
        break;
    case AttributeStyle::Etched:
        edge(r, dark, light);
        edge(inner, light, dark);
        break;
    case AttributeStyle::Bump:
        edge(r, light, dark);
        edge(inner, dark, light);
        break;
    // The Rules border lands here as well, so a sample with it looks the same as one without a
    // border.
    default:
        break;
    }
}

} // namespace

CColorSample::CColorSample(QWidget* parent) : QAbstractButton(parent) {}

void CColorSample::SetRow(const AttributeColorRow& row)
{
    m_row = row;
    setText(FromCp1252(row.name));
    update();
}

// Leaves 8 pixels beside the text on both sides and 4 above and below, room for the two-line
// borders.
QSize CColorSample::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 16, fontMetrics().height() + 8};
}

void CColorSample::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, ToQColor(m_row.background));
    p.setPen(ToQColor(m_row.foreground));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
    DrawBorder(p, r.adjusted(0, 0, -1, -1), m_row.border);
}

// The view's colours and set number are copied before any button can act, as OnCancel depends on
// them.
CColorsPage::CColorsPage(ViewColors& view, QWidget* parent)
    : CPropertyPage(tr("Colors"), 215, parent), m_view(view),
      m_viewColors(view.CurrentAttributeColors()), m_viewColorSet(view.tables().colorSet)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QString::number(IdSampleFrame));
    auto* grid = new QGridLayout(frame);
    for (int r = 0; r < AttributeTables::NamedCount; ++r) {
        auto* sample = new CColorSample(frame);
        sample->setObjectName(QString::number(IdFirstSample + r));
        grid->addWidget(sample, r, 0);
        m_samples.append(sample);
        // Foreground and background ids advance by two per row, sample and border ids by one.
        connect(AddButton(grid, tr("FG"), IdFirstForeground + 2 * r, r, 1), &QPushButton::clicked,
                this, [this, r] { ChooseColor(r, true); });
        connect(AddButton(grid, tr("BG"), IdFirstBackground + 2 * r, r, 2), &QPushButton::clicked,
                this, [this, r] { ChooseColor(r, false); });
        connect(AddButton(grid, tr("Border"), IdFirstBorder + r, r, 3), &QPushButton::clicked,
                this, [this, r] { StepBorder(r); });
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(frame, 0, 0, 1, 2);
    connect(AddButton(layout, tr("Default1"), IdDefault1, 1, 0), &QPushButton::clicked, this,
            [this] { TakeDefaults(1); });
    connect(AddButton(layout, tr("Default2"), IdDefault2, 1, 1), &QPushButton::clicked, this,
            [this] { TakeDefaults(2); });
    // A new page shows every row black on white without a border.
    SetRows({});
}

void CColorsPage::SetRows(const AttributeColorRows& rows)
{
    // RowsChanged passes m_rows itself, so this may be a self-assignment, which leaves the array
    // as it is.
    m_rows = rows;
    for (int r = 0; r < AttributeTables::NamedCount; ++r)
        static_cast<CColorSample*>(m_samples[r])->SetRow(m_rows[std::size_t(r)]);
}

// The cycle runs none, raised, etched, bump and back to none. Sunken and Rules are not offered but
// may come from loaded colours: sunken joins at etched, and Rules goes to none, so a default
// "Reverse" row needs two clicks to become raised.
int CColorsPage::NextBorder(int border)
{
    switch (border) {
    case AttributeStyle::NoBorder:
        return AttributeStyle::Raised;
    case AttributeStyle::Raised:
    case AttributeStyle::Sunken:
        return AttributeStyle::Etched;
    case AttributeStyle::Etched:
        return AttributeStyle::Bump;
    default:
        return AttributeStyle::NoBorder;
    }
}

void CColorsPage::ChooseColor(int row, bool foreground)
{
    AttributeColorRow& shown = m_rows[std::size_t(row)];
    // A reference into m_rows, so the assignment at the end edits the row directly.
    ColorRef& color = foreground ? shown.foreground : shown.background;
    // The sixteen row colours are the dialog's custom colours.
    for (int r = 0; r < AttributeTables::NamedCount; ++r) {
        // Row r takes slots 2r and 2r + 1, so row 3 fills 6 and 7. They are refilled for each
        // dialog to show earlier edits.
        QColorDialog::setCustomColor(2 * r, ToQColor(m_rows[std::size_t(r)].foreground));
        QColorDialog::setCustomColor(2 * r + 1, ToQColor(m_rows[std::size_t(r)].background));
    }
    QColorDialog dialog(ToQColor(color), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ColorRef chosen = FromQColor(dialog.selectedColor());
    // Choosing the same colour, like cancelling the dialog, does not mark the page modified.
    if (chosen == color)
        return;
    color = chosen;
    RowsChanged();
}

void CColorsPage::StepBorder(int row)
{
    int& border = m_rows[std::size_t(row)].border;
    border = NextBorder(border);
    RowsChanged();
}

// Replaces all eight rows at once, including edits not yet applied.
void CColorsPage::TakeDefaults(int set)
{
    m_rows = m_view.GetAttributeColors(set);
    RowsChanged();
}

// The common end of the edits; the edited rows reach the view only through OnApply.
void CColorsPage::RowsChanged()
{
    SetRows(m_rows);
    SetModified(true);
}

void CColorsPage::OnApply()
{
    m_view.SetAttributeColors(m_rows, true);
}

void CColorsPage::OnCancel()
{
    // The rows do not carry the set number, so it is restored separately. Both values date from
    // the page's construction, so this also takes back changes that were already applied.
    m_view.tables().colorSet = m_viewColorSet;
    m_view.SetAttributeColors(m_viewColors, true);
}
