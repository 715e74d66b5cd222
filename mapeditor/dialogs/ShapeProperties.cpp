#include "LinePropDlg.h"
#include "LvLine.h"
#include "LvRect.h"
#include "ObjectEditors.h"
#include "PropertyRun.h"
#include "RectPropDlg.h"

bool EditLineProperties(CLvLine& line, PropertyContext& context, int mode)
{
    CLinePropDlg dialog(context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(line, false);
    dialog.point1 = QPoint(line.rect.left, line.rect.top);
    dialog.point2 = QPoint(line.rect.right, line.rect.bottom);
    dialog.color = line.color;
    dialog.colorIndex = line.bordercolor;
    dialog.weight = line.weight;
    if (!RunPropertyDialog(dialog, line, context))
        return false;
    const MapRect r{dialog.point1.x(), dialog.point1.y(), dialog.point2.x(), dialog.point2.y()};
    CommonTo(line, dialog.common);
    line.rect = r;
    line.color = dialog.color;
    line.bordercolor = dialog.colorIndex;
    line.weight = dialog.weight;
    return true;
}

bool EditRectProperties(CLvRect& rect, PropertyContext& context, int mode)
{
    CRectPropDlg dialog(context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(rect, false);
    // shown with the vertical axis pointing up; each edge comes back from
    // the field it was shown in, so an inverted rectangle stays inverted
    dialog.topLeft = QPoint(rect.rect.left, rect.rect.bottom);
    dialog.bottomRight = QPoint(rect.rect.right, rect.rect.top);
    dialog.foreground = rect.color;
    dialog.background = rect.bgcolor;
    dialog.backgroundOn = rect.transparent ? 0 : 1;
    dialog.weight = rect.weight;
    if (!RunPropertyDialog(dialog, rect, context))
        return false;
    rect.ID = dialog.common.id;
    rect.rect =
        MapRect{dialog.topLeft.x(), dialog.bottomRight.y(), dialog.bottomRight.x(), dialog.topLeft.y()};
    rect.color = dialog.foreground;
    rect.bgcolor = dialog.background;
    rect.transparent = dialog.backgroundOn ? 0 : 1;
    rect.weight = dialog.weight;
    return true;
}
