/*
 * Runs the property dialogs of lines and rectangles. Each function copies the object into a
 * dialog, runs it, and writes back after OK; on Cancel it returns false before any of its own
 * stores. Tables of bindings move the fields that map one to one, while corners and the background
 * switch are converted by hand because their form differs between dialog and object.
 */
#include "LinePropDlg.h"
#include "LvLine.h"
#include "LvRect.h"
#include "ObjectEditors.h"
#include "MapObjectProperties.h"
#include "PropertyBinding.h"
#include "PropertyRun.h"
#include "RectPropDlg.h"

namespace {

using LineField = PropertyBinding<CLinePropDlg, CLvLine>;
// The same table serves loading and storing, so an entry added here travels in both directions.
constexpr LineField kLineFields[] = {
    LineField::Of<&CLinePropDlg::color, ObjectProperties::rows, "color">(),
    LineField::Of<&CLinePropDlg::colorIndex, ObjectProperties::rows, "bordercolor">(),
    LineField::Of<&CLinePropDlg::weight, ObjectProperties::rows, "weight">(),
};

using RectField = PropertyBinding<CRectPropDlg, CLvRect>;
constexpr RectField kRectFields[] = {
    RectField::Of<&CRectPropDlg::foreground, ObjectProperties::rows, "color">(),
    RectField::Of<&CRectPropDlg::background, RectProperties::rows, "bgcolor">(),
    RectField::Of<&CRectPropDlg::weight, ObjectProperties::rows, "weight">(),
};

} // namespace

bool EditLineProperties(CLvLine& line, PropertyContext& context, int mode)
{
    CLinePropDlg dialog(context.parent);
    ApplyFocusMode(dialog, mode);
    // Not normalised, since the direction of a line lies in the order of its end points.
    dialog.common = CommonFrom(line, false);
    dialog.point1 = QPoint(line.rect.left, line.rect.top);
    dialog.point2 = QPoint(line.rect.right, line.rect.bottom);
    LoadFields(kLineFields, dialog, line);
    if (!RunPropertyDialog(dialog, line, context))
        return false;
    const MapRect r{dialog.point1.x(), dialog.point1.y(), dialog.point2.x(), dialog.point2.y()};
    CommonTo(line, dialog.common);
    // Must follow CommonTo, which rebuilds the rectangle from x, y, width and height and would
    // overwrite the end points.
    line.rect = r;
    StoreFields(kLineFields, line, dialog);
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
    LoadFields(kRectFields, dialog, rect);
    // The dialog's box has the opposite sense of the object's flag, here and when storing.
    dialog.backgroundOn = rect.transparent ? 0 : 1;
    if (!RunPropertyDialog(dialog, rect, context))
        return false;
    // This dialog shows the ID alone of the common block, so CommonTo is not used.
    rect.ID = dialog.common.id;
    // With top 10 and bottom 50, the dialog shows 50 in the first corner and 10 in the second, and
    // each returns to its own edge.
    rect.rect =
        MapRect{dialog.topLeft.x(), dialog.bottomRight.y(), dialog.bottomRight.x(), dialog.topLeft.y()};
    StoreFields(kRectFields, rect, dialog);
    rect.transparent = dialog.backgroundOn ? 0 : 1;
    return true;
}
