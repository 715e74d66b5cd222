/*
 * Rescales every object of a map from the stored design size to the display size.
 */
#include "DisplayScaling.h"

#include "EditDocument.h"
#include "LvObject.h"

void ScaleMapToDisplay(EditDocument& document, QSize display)
{
    if (display.isEmpty())
        return;
    MapViewPart& view = document.Header().view;
    const int fromX = view.designWidth, fromY = view.designHeight;
    const int toX = display.width(), toY = display.height();
    for (const auto& object : document.Objects()) {
        object->ScaleFontSize(fromX, fromY, toX, toY, 0);
        object->ScaleToResolution(fromX, fromY, toX, toY, 0);
    }
    // Stored so that a second call with the same display passes equal from and to sizes.
    view.designWidth = toX;
    view.designHeight = toY;
}
