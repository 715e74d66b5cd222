/*
 * Drives the edit controller with presses, moves and releases at map points and checks the
 * selection, the rectangles and the names of the undo steps. A small struct joins a document, its
 * undo stack and the controller, with two rectangles to work on. Results after a change include
 * the map's renormalising, which shifts all objects when the smallest left or top is no longer 0.
 * The expected coordinates are therefore often not simply the old ones plus the drag.
 */
#include <gtest/gtest.h>

#include "EditController.h"
#include "EditDocument.h"
#include "LvRect.h"

namespace {

struct Editing
{
    // The order of these members matters: the undo stack is built on the document, and the
    // controller on both.
    EditDocument doc;
    UndoStack undo{doc};
    EditController edit{doc, undo};
    CLvObject* a;
    CLvObject* b;
    Editing()
    {
        // On an empty document the two rectangles get the ids 1 and 2, which the tests use to look
        // them up.
        a = Add({0, 0, 100, 50});
        b = Add({200, 100, 300, 160});
        doc.SetModifiedFlag(false);
    }
    CLvObject* Add(MapRect r)
    {
        auto o = std::make_unique<CLvRect>();
        o->rect = r;
        CLvObject* raw = o.get();
        // The document takes the object over, so the raw pointer is fetched before the move.
        doc.AddObject(std::move(o), nullptr);
        return raw;
    }
    void Drag(QPoint from, QPoint to, bool shift = false, bool ctrl = false)
    {
        edit.Press(from, shift, ctrl);
        edit.MouseMove((from + to) / 2);
        edit.Release(to);
    }
};

} // namespace

TEST(EditController, ClicksSelect)
{
    // The steps run on one controller, so each expected selection builds on the one before it.
    const struct
    {
        QPoint point;
        bool shift, ctrl;
        std::vector<int> selectedIds;
    } steps[] = {
        {{1, 25}, false, false, {1}},   // a's left edge
        {{250, 98}, false, true, {1, 2}}, // ctrl adds b (within 5 of its top)
        {{2, 2}, true, false, {2}},     // shift toggles a off
        {{150, 300}, false, false, {}}, // empty map clears
    };
    Editing e;
    for (const auto& s : steps) {
        e.edit.Press(s.point, s.shift, s.ctrl);
        e.edit.Release(s.point);
        std::vector<int> ids;
        for (CLvObject* o : e.edit.Selection())
            ids.push_back(o->ID);
        EXPECT_EQ(ids, s.selectedIds) << s.point.x() << "," << s.point.y();
    }
}

TEST(EditController, DragMovesOrResizesAndRecordsTheStep)
{
    const struct
    {
        // The body drag goes by (40, 30), which turns {0, 0, 100, 50} into {40, 30, 140, 80}. The
        // second press lies two units outside the corner (100, 50) and still takes the handle; its
        // drag by (50, 30) moves right and bottom to 150 and 80.
        QPoint from, to;
        MapRect after;
        QString step;
    } cases[] = {
        {{50, 25}, {90, 55}, {40, 30, 140, 80}, "move"},    // the body
        {{102, 52}, {152, 82}, {0, 0, 150, 80}, "resize"},  // bottom-right handle
    };
    for (const auto& c : cases) {
        Editing e;
        e.Add({0, 0, 5, 5}); // holds the map's origin, so nothing is renormalised
        e.edit.Select(e.a, true);
        e.Drag(c.from, c.to);
        EXPECT_EQ(e.a->rect, c.after) << c.step.toStdString();
        EXPECT_TRUE(e.doc.IsModified());
        EXPECT_EQ(e.undo.UndoDescription(), c.step);
        ASSERT_TRUE(e.edit.Undo());
        // The object is looked up by id again, so the check does not rely on a pointer from before
        // the undo.
        EXPECT_EQ(e.doc.FindObject(1)->rect, (MapRect{0, 0, 100, 50}));
        EXPECT_TRUE(e.edit.Selection().empty());
    }
}

TEST(EditController, RubberBandAndGroupDrag)
{
    Editing e;
    CLvObject* c = e.Add({400, 0, 450, 40});
    // The band ends at x = 320: it encloses both rectangles, while c starts at 400.
    e.Drag({-10, -10}, {320, 170});
    ASSERT_EQ(e.edit.Selection().size(), 2u);
    EXPECT_EQ(e.edit.Dominant(), e.b);
    EXPECT_FALSE(e.edit.IsSelected(c));
    // the group moves by a's bottom-right handle without resizing
    e.Drag({102, 52}, {122, 62});
    // moved by (20, 10); a was the leftmost, so the map then shifts left by 20
    EXPECT_EQ(e.a->rect, (MapRect{0, 10, 100, 60}));
    EXPECT_EQ(e.b->rect, (MapRect{200, 110, 300, 170}));
    // c was not dragged and shows the shift alone: 400 - 20 = 380. Its top is still 0, so there is
    // no vertical shift.
    EXPECT_EQ(c->rect, (MapRect{380, 0, 430, 40}));
    EXPECT_EQ(e.undo.UndoDescription(), "move");
}

TEST(EditController, RenormalisesAndNudges)
{
    Editing e;
    e.edit.Select(e.a, true);
    ASSERT_TRUE(e.edit.Nudge(-1, 0));
    // the map's smallest left is 0 again: b moved right instead
    EXPECT_EQ(e.a->rect, (MapRect{0, 0, 100, 50}));
    EXPECT_EQ(e.b->rect, (MapRect{201, 100, 301, 160}));
    EXPECT_EQ(e.undo.UndoDescription(), "nudge");
    ASSERT_TRUE(e.edit.DeleteSelection());
    EXPECT_EQ(e.doc.Objects().GetCount(), 1);
    EXPECT_EQ(e.undo.UndoDescription(), "delete rectangle");
    e.edit.Undo();
    // One undo brings back the deleted rectangle; the nudge before it is a step of its own.
    EXPECT_EQ(e.doc.Objects().GetCount(), 2);
}
