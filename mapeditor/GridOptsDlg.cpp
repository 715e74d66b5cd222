/*
 * Edits a GridOptions through widgets and hands the result to the m_apply callback. Values()
 * rebuilds the options from the widgets, while m_original keeps the settings passed in, so that
 * Cancel or switching Preview off can send them back. OK sends the values whether Preview is
 * checked or not. The callback is called without a test for emptiness, so it must hold a function.
 */
#include "GridOptsDlg.h"

#include "OkCancelButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The decimal id becomes the object name; returning the widget lets creation, naming and
// assignment share one expression.
template <class W>
W* Named(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

CGridOptsDlg::CGridOptsDlg(const GridOptions& current, bool preview,
                           std::function<void(const GridOptions&)> apply, QWidget* parent)
    : QDialog(parent)
    , m_original(current)
    , m_apply(std::move(apply))
{
    setWindowTitle(tr("Grid Options"));
    auto* layout = new QGridLayout(this);
    m_markEvery = Named(new QSpinBox(this), 41025);
    m_markEvery->setRange(2, 100);
    // A value out of range is brought to the nearest limit: a markEvery of 0 shows as 2, and
    // Values() then returns 2 while m_original still holds 0.
    m_markEvery->setValue(std::clamp(current.markEvery, 2, 100));
    layout->addWidget(new QLabel(tr("Mark every"), this), 0, 0);
    layout->addWidget(m_markEvery, 0, 1);
    layout->addWidget(new QLabel(tr("pixels."), this), 0, 2);
    m_showGrid = Named(new QCheckBox(tr("Show grid"), this), 41027);
    m_showGrid->setChecked(current.showGrid);
    layout->addWidget(m_showGrid, 1, 0);
    m_centerGrid = Named(new QCheckBox(tr("Center grid"), this), 41031);
    m_centerGrid->setChecked(current.centerGrid);
    layout->addWidget(m_centerGrid, 1, 1);
    m_snap = Named(new QCheckBox(tr("Snap-to-grid within"), this), 41026);
    m_snap->setChecked(current.snapToGrid);
    m_snapPixels = Named(new QSpinBox(this), 41036);
    m_snapPixels->setRange(1, 100);
    m_snapPixels->setValue(std::clamp(current.snapPixels, 1, 100));
    layout->addWidget(m_snap, 2, 0);
    layout->addWidget(m_snapPixels, 2, 1);
    layout->addWidget(new QLabel(tr("pixels."), this), 2, 2);
    layout->addWidget(new QLabel(tr("Draw in"), this), 3, 0);
    m_foreground = Named(new QRadioButton(tr("Foreground"), this), 41101);
    m_background = Named(new QRadioButton(tr("Background"), this), 41102);
    (current.gridOption == 0 ? m_foreground : m_background)->setChecked(true);
    layout->addWidget(m_foreground, 3, 1);
    layout->addWidget(m_background, 3, 2);
    m_preview = Named(new QCheckBox(tr("Preview"), this), 41100);
    m_preview->setChecked(preview);
    layout->addWidget(m_preview, 4, 0);
    AddOkCancel(this, layout, 5, 3);

    // setChecked does not emit clicked, so the starting state of the distance box has to be set
    // here.
    enableSnapDistance();
    connect(m_snap, &QCheckBox::clicked, this, &CGridOptsDlg::enableSnapDistance);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_showGrid), static_cast<QAbstractButton*>(m_centerGrid),
                               static_cast<QAbstractButton*>(m_foreground), static_cast<QAbstractButton*>(m_background)})
        connect(b, &QAbstractButton::clicked, this, &CGridOptsDlg::previewChange);
    // Connected after setValue above, so filling in the box does not call m_apply during
    // construction.
    connect(m_markEvery, &QSpinBox::valueChanged, this, &CGridOptsDlg::previewChange);
    // Switching Preview off puts m_original back on the view, but the widgets keep their edits for
    // the next time it is switched on.
    connect(m_preview, &QCheckBox::clicked, this, [this](bool on) { m_apply(on ? Values() : m_original); });
}

GridOptions CGridOptsDlg::Values() const
{
    GridOptions o;
    o.showGrid = m_showGrid->isChecked();
    o.markEvery = m_markEvery->value();
    o.snapToGrid = m_snap->isChecked();
    o.snapPixels = m_snapPixels->value();
    o.centerGrid = m_centerGrid->isChecked();
    o.gridOption = m_foreground->isChecked() ? 0 : 1;
    return o;
}

bool CGridOptsDlg::Preview() const
{
    return m_preview->isChecked();
}

void CGridOptsDlg::previewChange()
{
    if (m_preview->isChecked())
        m_apply(Values());
}

void CGridOptsDlg::enableSnapDistance()
{
    m_snapPixels->setEnabled(m_snap->isChecked());
}

void CGridOptsDlg::accept()
{
    m_apply(Values());
    QDialog::accept();
}

// Escape ends here too, since QDialog routes it to reject.
void CGridOptsDlg::reject()
{
    m_apply(m_original);
    QDialog::reject();
}
