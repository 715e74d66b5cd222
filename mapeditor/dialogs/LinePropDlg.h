#pragma once

#include <QPoint>

#include "PropertyDialog.h"

class CColorCBox;

// "Line Properties": the two end points as "x,y" texts (a line keeps its
// direction), the colour, the weight and the common boxes.
class CLinePropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CLinePropDlg(QWidget* parent);

    QPoint point1;
    QPoint point2;
    ColorRef color = 0;
    int colorIndex = -1;
    int weight = 1;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    CColorCBox* m_color;
};
