#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// Dialog 132 "Options": the zoom pages read from a file start at, and how
// colour pages are stored.
class CScanOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    CScanOptionsDlg(int defaultZoom, bool colourAsJpeg, QWidget* parent = nullptr);

    // The chosen zoom; the given one when no entry was chosen.
    int defaultZoom() const;
    bool colourAsJpeg() const;

private:
    int m_given;
    QComboBox* m_zoom;
    QCheckBox* m_jpeg;
};
