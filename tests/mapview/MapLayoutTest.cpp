/*
 * Checks where the canvas stands in a 400 x 300 view: a small map is centred across it, and down
 * it only when the header asks, while a large one starts at the top left and moves against the
 * scroll position.
 */
#include "MapViewFixture.h"

#include <LvText.h>
#include <MapCanvas.h>

#include <QCoreApplication>

namespace {

TEST_F(MapView, SmallMapStandsInTheMiddleVerticallyOnlyOnRequest)
{
    for (const int centre : {0, 1}) {
        // The last round's view goes before its document.
        commands.reset();
        view.reset();
        doc = std::make_unique<CLvEditDoc>(*context);
        Add<CLvText>(3, {0, 0, 100, 50});
        MapHeader header;
        header.view.centreVertically = centre;
        LoadWithHeader(header);
        Show({400, 300});
        QCoreApplication::processEvents();
        const QRect placed = view->canvas()->geometry();
        EXPECT_EQ(placed.left(), (400 - placed.width()) / 2) << centre;
        // A canvas 50 high would stand at 125 when centred and at 0 otherwise.
        EXPECT_EQ(placed.top(), centre ? (300 - placed.height()) / 2 : 0) << centre;
    }
}

TEST_F(MapView, LargeMapStartsAtTheTopLeftAndScrolls)
{
    Add<CLvText>(3, {0, 0, 900, 700});
    Show({400, 300});
    QCoreApplication::processEvents();
    EXPECT_EQ(view->canvas()->pos(), QPoint(0, 0));
    view->ScrollToPosition(100, 50);
    EXPECT_EQ(view->canvas()->pos(), QPoint(-100, -50));
}

} // namespace
