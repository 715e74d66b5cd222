#pragma once

#include <QDialog>
#include <functional>

#include "GridSnap.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

// Grid Options: spacing, showing, centring, snapping distance and the
// layer the grid is drawn in. With Preview checked every change shows on
// the map at once; Cancel puts the settings the dialog found back.
class CGridOptsDlg : public QDialog
{
    Q_OBJECT
public:
    // apply: sets grid settings on the view (and so on the map).
    CGridOptsDlg(const GridOptions& current, bool preview, std::function<void(const GridOptions&)> apply,
                 QWidget* parent = nullptr);

    GridOptions Values() const;
    bool Preview() const;

    void accept() override;
    void reject() override;

private:
    void previewChange();
    void enableSnapDistance();

    GridOptions m_original;
    std::function<void(const GridOptions&)> m_apply;
    QSpinBox* m_markEvery;
    QCheckBox* m_showGrid;
    QCheckBox* m_centerGrid;
    QCheckBox* m_snap;
    QSpinBox* m_snapPixels;
    QRadioButton* m_foreground;
    QRadioButton* m_background;
    QCheckBox* m_preview;
};
