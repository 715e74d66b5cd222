#pragma once

#include "AttributeTables.h"
#include "PropertyPage.h"

#include <QAbstractButton>

class ViewColors;

// The Colors page (dialog 215): the eight named attributes of the terminal
// screen, each with a sample drawn in its colours, FG and BG buttons that
// choose a colour, and a Border button that steps the edge style; Default1
// and Default2 take the view's default colour sets.
class CColorsPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId {
        IdFirstSample = 1035,
        IdFirstForeground = 1014, // + 2 r
        IdFirstBackground = 1015, // + 2 r
        IdFirstBorder = 1091,     // + r
        IdDefault1 = 1030,
        IdDefault2 = 1031,
        IdSampleFrame = 1108,
    };

    explicit CColorsPage(ViewColors& colors, QWidget* parent = nullptr);

    // The rows shown, e.g. from ViewColors::GetAttributeColors.
    void SetRows(const AttributeColorRows& rows);
    const AttributeColorRows& rows() const { return m_rows; }

    // The border style after this one: none, raised or sunken, etched, bump.
    static int NextBorder(int border);

    // Applies the rows to the view with a repaint; Cancel gives the view
    // back the colours it had when the page opened.
    void OnApply() override;
    void OnCancel() override;

private:
    void ChooseColor(int row, bool foreground);
    void StepBorder(int row);
    void TakeDefaults(int set);
    void RowsChanged();

    ViewColors& m_view;
    const AttributeColorRows m_viewColors;
    const int m_viewColorSet;
    AttributeColorRows m_rows;
    QList<QAbstractButton*> m_samples;
};

// A sample of one row: the background, the row's name centred in the
// foreground colour, the border around.
class CColorSample : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CColorSample(QWidget* parent = nullptr);
    void SetRow(const AttributeColorRow& row);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AttributeColorRow m_row;
};
