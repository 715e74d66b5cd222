#pragma once

#include <QPoint>

#include "PropertyDialog.h"

// "Rectangle Properties (OBSOLETE!!!)" of plain rectangles: two corners as
// "x,y" texts, the foreground and background colours as red, green and
// blue numbers, the background box and the weight.
class CRectPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    explicit CRectPropDlg(QWidget* parent);

    QPoint topLeft;
    QPoint bottomRight;
    ColorRef foreground = 0;
    ColorRef background = 0;
    int backgroundOn = 0;
    int weight = 1;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    struct ColorRow
    {
        int rgb[3] = {};
        ColorFields fields{};
        QWidget* set = nullptr;
    };
    void AddColorRow(ColorRow& row, int box, const QString& caption, int firstField, int setId,
                     int* boxValue);
    void PickColor(ColorRow& row);

    ColorRow m_fg;
    ColorRow m_bg;
    int m_foregroundShown = 1;
    QByteArray m_topLeftText;
    QByteArray m_bottomRightText;
};
