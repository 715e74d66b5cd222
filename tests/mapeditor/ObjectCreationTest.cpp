/*
 * Exercises the editing of a map with the mouse and with selection commands: drawing new objects,
 * copying by Ctrl+drag, cursors, hovering, selecting and drawing order. A small fixture joins a
 * document, its undo stack and the controller, and most tests send it press, move and release
 * points. The results are read back from the document's object list, the selection and the undo
 * entries. Object IDs are handed out from 1 in the order of adding, and many expected values rest
 * on that.
 */
#include <gtest/gtest.h>

#include "EditController.h"
#include "EditDocument.h"
#include "LvRadioButton.h"
#include "LvRect.h"
#include "LvTab.h"
#include "ObjectCopy.h"
#include "ObjectTools.h"

namespace {

// The members are built in the order they are declared. The undo stack needs the document and the
// controller needs both, so this order must stay.
struct Editing
{
    EditDocument doc;
    UndoStack undo{doc};
    EditController edit{doc, undo};
    // Makes a plain rectangle unless another object is passed in. The document becomes the owner;
    // the returned pointer is for looking at the object while it is still in the map.
    CLvObject* Add(MapRect r, std::unique_ptr<CLvObject> o = std::make_unique<CLvRect>())
    {
        o->rect = r;
        CLvObject* raw = o.get();
        doc.AddObject(std::move(o), nullptr);
        return raw;
    }
    // Sends a whole drag with a single move to the halfway point. The result is what Release
    // reports: true when the drag changed the map, false when it was too short.
    bool Drag(QPoint from, QPoint to, bool ctrl = false)
    {
        edit.Press(from, false, ctrl);
        edit.MouseMove((from + to) / 2);
        return edit.Release(to);
    }
    // Keeps the order of the selection, so comparing the result checks the order as well as the
    // members.
    std::vector<int> SelectedIds() const
    {
        std::vector<int> ids;
        for (CLvObject* o : edit.Selection())
            ids.push_back(o->ID);
        return ids;
    }
};

} // namespace

TEST(ObjectTools, EachToolMakesOneObjectOfItsClass)
{
    const struct
    {
        // Two tools make a CLvRadioButton and differ in the name used for the undo text. The date
        // picker and the tree control are called "rectangle" there.
        int tool;
        const char* className;
        const char* kind;
        bool ordered = false; // the class puts the dragged corners in order
    } cases[] = {
        {42771, "CLvLine", "line"},          {42774, "CLvRect", "rectangle"},
        {42775, "CLvText", "text object"},   {42777, "CLvButton", "button"},
        {42778, "CLvEditCtrl", "edit control"}, {42779, "CLvCombo", "combo box"},
        {42780, "CLvImage", "image"},        {42781, "CLvListBox", "list box"},
        {42782, "CLvRadioButton", "radio button"}, {42783, "CLvRadioButton", "check box"},
        {42784, "CLvTab", "tab control"},    {42785, "CLvMap", "map object"},
        {42786, "CLvListCtrl", "list control"}, {42788, "CLvDatePicker", "rectangle"},
        {42789, "CLvXListCtrl", "xlist control"}, {42790, "CLvTreeCtrl", "rectangle"},
        {42787, "CLvBrowser", "browser", true},
    };
    for (const auto& c : cases) {
        Editing e;
        // An object at the origin keeps the map from being shifted, so the new object stays where
        // it was drawn. It also takes ID 1, which leaves 2 for the new one.
        e.Add({0, 0, 100, 50});
        // Clears the flag so that the modified state checked below can come from the drag alone.
        e.doc.SetModifiedFlag(false);
        ASSERT_TRUE(e.edit.SetTool(c.tool)) << c.tool;
        EXPECT_TRUE(e.Drag({400, 300}, {460, 340})) << c.tool;
        // A tool serves for one object; after that the controller is back at the grabber.
        EXPECT_EQ(e.edit.Tool(), kGrabberTool);
        ASSERT_EQ(e.doc.Objects().GetCount(), 2) << c.tool;
        CLvObject* made = e.doc.Objects().GetAt(1);
        EXPECT_STREQ(made->GetClassName(), c.className) << c.tool;
        EXPECT_EQ(made->ID, 2);
        // the drag moves the top-left corner: the press point is the
        // stored bottom-right
        EXPECT_EQ(made->rect, (c.ordered ? MapRect{400, 300, 460, 340} : MapRect{460, 340, 400, 300})) << c.tool;
        EXPECT_EQ(e.SelectedIds(), std::vector<int>{2});
        EXPECT_TRUE(e.doc.IsModified());
        EXPECT_EQ(e.undo.UndoDescription(), "add " + QString::fromLatin1(c.kind)) << c.tool;
        e.undo.Undo();
        EXPECT_EQ(e.doc.Objects().GetCount(), 1) << c.tool;
    }
}

TEST(ObjectTools, CheckBoxToolSwitchesTheRadioButton)
{
    auto box = CreateToolObject(42783);
    auto* button = dynamic_cast<CLvRadioButton*>(box.get());
    ASSERT_NE(button, nullptr);
    // Both tools share one class, so this field is what separates a check box (0) from a radio
    // button (1).
    EXPECT_EQ(button->radio, 0);
    EXPECT_EQ(button->caption, "Checkbox");
    EXPECT_EQ(button->GetTypeName(), "CheckBox");
    auto radio = CreateToolObject(42782);
    EXPECT_EQ(dynamic_cast<CLvRadioButton*>(radio.get())->radio, 1);
}

TEST(ObjectTools, ToolsThatCannotBeChosen)
{
    Editing e;
    // A refused id returns false and leaves the current tool in place.
    for (int id : {42770, 42772, 42773, 42791})
        EXPECT_FALSE(e.edit.SetTool(id)) << id;
    EXPECT_EQ(e.edit.Tool(), kGrabberTool);
    EXPECT_TRUE(e.edit.SetTool(kGrabberTool));
    // Wrapping the literal in std::string compares the characters and not two pointers.
    EXPECT_EQ(FindObjectTool(42775)->statusText, std::string("Bordered text area"));
}

TEST(ObjectTools, ShortDragsCreateNothingAndTheToolIsOneShot)
{
    const struct
    {
        // Moving 2 across and 1 down is still a click, 3 across is a drag. One axis is enough and
        // the direction does not matter: 20 to the left with no height creates an object.
        QPoint to;
        int created;
    } cases[] = {{{400, 300}, 0}, {{402, 301}, 0}, {{403, 301}, 1}, {{380, 300}, 1}};
    for (const auto& c : cases) {
        Editing e;
        e.Add({0, 0, 100, 50});
        e.edit.SetTool(42774);
        e.Drag({400, 300}, c.to);
        EXPECT_EQ(e.doc.Objects().GetCount(), 1 + c.created) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(e.undo.EntryCount(), c.created);
        // The tool is given up even when the drag was too short to create anything.
        EXPECT_EQ(e.edit.Tool(), kGrabberTool);
        // the next press is a grabber press again
        e.Drag({500, 500}, {600, 600});
        // The second drag covers 100 each way, enough to create an object if the tool were still
        // held.
        EXPECT_EQ(e.doc.Objects().GetCount(), 1 + c.created);
    }
}

TEST(ObjectTools, NewObjectsMoveToTheOriginUnlessTheMapHasABackdrop)
{
    // Without a backdrop the lone object moves to the origin: 100,80 to 180,110 becomes 0,0 to
    // 80,30. With one, positions stay as drawn.
    for (int backdrop : {0, 1}) {
        Editing e;
        e.doc.Header().backdropPresent = backdrop;
        e.edit.SetTool(42777);
        e.Drag({100, 80}, {180, 110});
        ASSERT_EQ(e.doc.Objects().GetCount(), 1);
        // Normalized puts the corners in order, since a drag to the lower right stores the press
        // point as right and bottom.
        EXPECT_EQ(e.doc.Objects().GetAt(0)->rect.Normalized(),
                  (backdrop ? MapRect{100, 80, 180, 110} : MapRect{0, 0, 80, 30}));
    }
}

TEST(ObjectTools, NewObjectsTakeTheTabPageOfAnEarlierTabControl)
{
    const struct
    {
        const char* name;
        MapRect drawn;
        bool tabFirst;
        // Serves as a flag: nonzero means the tab control's own ID is expected. The real ID is 3,
        // as two other objects are added before it.
        int tabId;
    } cases[] = {
        {"inside", {20, 40, 120, 80}, true, 1},
        {"on the right edge", {20, 40, 300, 80}, true, 0},
        {"partly outside", {20, 40, 320, 80}, true, 0},
        {"tab later in the order", {20, 40, 120, 80}, false, 0},
    };
    for (const auto& c : cases) {
        Editing e;
        e.Add({500, 500, 520, 520}); // keeps the map where it is
        e.Add({0, 0, 10, 10});
        CLvObject* tab = nullptr;
        if (c.tabFirst)
            tab = e.Add({10, 20, 300, 200}, std::make_unique<CLvTab>());
        e.edit.SetTool(42774);
        e.Drag({c.drawn.left, c.drawn.top}, {c.drawn.right, c.drawn.bottom});
        CLvObject* made = e.doc.Objects().GetAt(e.doc.Objects().GetCount() - 1);
        if (!c.tabFirst) {
            // This tab control is added after the drawn object, so the assignment is run again by
            // hand. The answer must still be 0, because only tab controls earlier in the list
            // count.
            auto later = std::make_unique<CLvTab>();
            later->rect = {10, 20, 300, 200};
            e.doc.AddObject(std::move(later), nullptr);
            AssignTabPage(e.doc.Objects(), e.doc.Pages(), *made);
        }
        // Starting at -1 makes the checks fail if GetTabPosition leaves its outputs untouched.
        int id = -1, page = -1;
        made->GetTabPosition(&id, &page);
        EXPECT_EQ(id, c.tabId ? tab->ID : 0) << c.name;
        EXPECT_EQ(page, 0) << c.name;
    }
}

TEST(ObjectCopy, CtrlDragAddsCopiesWithNewIdsAndOneStep)
{
    Editing e;
    CLvObject* a = e.Add({0, 0, 100, 50});
    CLvObject* b = e.Add({200, 100, 300, 160});
    CLvObject* c = e.Add({400, 100, 450, 160});
    for (CLvObject* o : {a, b, c})
        o->description = "kept";
    for (CLvObject* o : {a, b, c})
        e.edit.Select(o, true);
    e.doc.SetModifiedFlag(false);

    // Ctrl+click without a drag adds nothing
    EXPECT_FALSE(e.Drag({250, 130}, {251, 131}, true));
    EXPECT_EQ(e.doc.Objects().GetCount(), 3);
    EXPECT_EQ(e.undo.EntryCount(), 0);

    // Selects the three again, so the real drag starts from a known selection whatever the click
    // did to it.
    for (CLvObject* o : {a, b, c})
        e.edit.Select(o, true);
    EXPECT_TRUE(e.Drag({250, 130}, {260, 330}, true));
    ASSERT_EQ(e.doc.Objects().GetCount(), 6);
    EXPECT_EQ(e.SelectedIds(), (std::vector<int>{4, 5, 6}));
    // The drag goes 10 across and 200 down, and each copy is its original moved by that much:
    // 0,0,100,50 becomes 10,200,110,250.
    const MapRect expected[] = {{10, 200, 110, 250}, {210, 300, 310, 360}, {410, 300, 460, 360}};
    for (int i = 0; i < 3; ++i) {
        CLvObject* copy = e.doc.Objects().GetAt(3 + i);
        // A copy starts without a description, while the original keeps its own.
        EXPECT_TRUE(copy->description.isEmpty());
        EXPECT_EQ(copy->rect, expected[i]) << i;
        EXPECT_EQ(e.doc.Objects().GetAt(i)->description, "kept");
    }
    EXPECT_EQ(a->rect, (MapRect{0, 0, 100, 50}));
    // Three copies make one undo entry, so the single Undo below brings the count from 6 back to
    // 3.
    EXPECT_EQ(e.undo.EntryCount(), 1);
    EXPECT_EQ(e.undo.UndoDescription(), "copy");
    EXPECT_TRUE(e.doc.IsModified());
    e.edit.Undo();
    EXPECT_EQ(e.doc.Objects().GetCount(), 3);
}

TEST(ObjectCopy, CtrlDragOfALoneObjectsHandleAddsAResizedCopy)
{
    Editing e;
    CLvObject* a = e.Add({0, 0, 100, 50});
    e.edit.Select(a, true);
    // bottom-right handle square (100..105, 50..55)
    EXPECT_TRUE(e.Drag({102, 52}, {152, 82}, true));
    ASSERT_EQ(e.doc.Objects().GetCount(), 2);
    EXPECT_EQ(a->rect, (MapRect{0, 0, 100, 50}));
    // The corner moves by the length of the drag, not to the mouse: 100 + 50 = 150 and 50 + 30 =
    // 80, although the button is released at 152,82.
    EXPECT_EQ(e.doc.Objects().GetAt(1)->rect, (MapRect{0, 0, 150, 80}));
    EXPECT_EQ(e.SelectedIds(), std::vector<int>{2});
}

TEST(ObjectCopy, CancelledDragsLeaveTheMap)
{
    Editing e;
    CLvObject* a = e.Add({0, 0, 100, 50});
    e.edit.Select(a, true);
    e.edit.Press({50, 25}, false, true);
    e.edit.MouseMove({90, 95});
    // Cancelling takes the place of Release, so no copy is added and the original stays put. The
    // second Cancel below also gives up the chosen tool.
    e.edit.Cancel();
    e.edit.SetTool(42774);
    e.edit.Press({300, 300}, false, false);
    e.edit.MouseMove({390, 395});
    e.edit.Cancel();
    EXPECT_EQ(e.doc.Objects().GetCount(), 1);
    EXPECT_EQ(a->rect, (MapRect{0, 0, 100, 50}));
    EXPECT_EQ(e.edit.Tool(), kGrabberTool);
    EXPECT_EQ(e.undo.EntryCount(), 0);
}

TEST(EditController, CursorsOverHandlesAndObjects)
{
    Editing e;
    CLvObject* a = e.Add({100, 100, 200, 150});
    e.Add({300, 100, 400, 150});
    e.edit.Select(a, true);
    const struct
    {
        // The first object is selected and the second is not. Ctrl changes the cursor over the
        // unselected one from 2131 to 2132, but at 102,125 on the selected one it stays 30987. 0
        // means that neither object claims the point.
        QPoint at;
        bool ctrl;
        int cursor;
    } cases[] = {
        {{97, 97}, false, 30983},   {{202, 97}, false, 30984},  {{149, 97}, false, 30985},
        {{202, 124}, false, 30986}, {{102, 125}, false, 30987}, {{102, 125}, true, 30987},
        {{150, 125}, false, 0}, // a frame is hit near its edges only
        {{350, 102}, false, 2131},  {{350, 102}, true, 2132},   {{250, 300}, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(e.edit.CursorAt(c.at, c.ctrl), c.cursor) << c.at.x() << "," << c.at.y();
    e.edit.SetTool(42774);
    // With a drawing tool chosen, the point that gave 30987 before gives 0.
    EXPECT_EQ(e.edit.CursorAt({102, 125}, false), 0);
}

TEST(EditController, HoverMarksOneObject)
{
    Editing e;
    CLvObject* a = e.Add({0, 0, 100, 50});
    CLvObject* b = e.Add({200, 100, 300, 160});
    // Returns true when the marked object changes and false when it is the same again. The old
    // object's mark is cleared in the same call, and null clears it without marking another.
    EXPECT_TRUE(e.edit.UpdateHover(a));
    EXPECT_EQ(a->mouseOverState, 1);
    EXPECT_FALSE(e.edit.UpdateHover(a));
    EXPECT_TRUE(e.edit.UpdateHover(b));
    EXPECT_EQ(a->mouseOverState, 0);
    EXPECT_EQ(b->mouseOverState, 1);
    EXPECT_TRUE(e.edit.UpdateHover(nullptr));
    EXPECT_EQ(b->mouseOverState, 0);
}

TEST(SelectCommands, AllInverseSpecificAndTab)
{
    Editing e;
    // On an empty map both commands have nothing to select and return false.
    EXPECT_FALSE(e.edit.SelectAll());
    EXPECT_FALSE(e.edit.SelectNext(true));
    CLvObject* a = e.Add({0, 0, 10, 10});
    CLvObject* b = e.Add({20, 0, 30, 10});
    CLvObject* c = e.Add({40, 0, 50, 10});
    CLvObject* d = e.Add({60, 0, 70, 10});
    c->visibleNow = 0;
    EXPECT_TRUE(e.edit.SelectAll());
    EXPECT_EQ(e.SelectedIds(), (std::vector<int>{1, 2, 3, 4})); // hidden ones too
    // The object selected last is the dominant one, here the last in the list.
    EXPECT_EQ(e.edit.Dominant(), d);
    e.edit.ClearSelection();
    e.edit.Select(b, true);
    e.edit.Select(a, true);
    EXPECT_TRUE(e.edit.SelectInverse());
    EXPECT_EQ(e.SelectedIds(), (std::vector<int>{3, 4}));
    EXPECT_TRUE(e.edit.SelectSpecificId(2));
    EXPECT_EQ(e.SelectedIds(), std::vector<int>{2});
    // An unknown ID returns false but still clears the earlier selection.
    EXPECT_FALSE(e.edit.SelectSpecificId(77));
    EXPECT_TRUE(e.edit.Selection().empty());

    const struct
    {
        // The hidden object c is skipped in both directions, so b leads forward to d and d leads
        // back to b. The ends wrap: d goes on to a, and a goes back to d.
        CLvObject* from;
        bool forward;
        CLvObject* to;
    } steps[] = {{b, true, d}, {d, true, a}, {a, false, d}, {d, false, b}};
    for (const auto& s : steps) {
        e.edit.ClearSelection();
        // The bystander is a, or b when the step starts from a. The start is selected second,
        // which makes it the dominant object that SelectNext moves on from.
        e.edit.Select(a == s.from ? b : a, true); // another selected object stays
        e.edit.Select(s.from, true);
        EXPECT_TRUE(e.edit.SelectNext(s.forward));
        EXPECT_EQ(e.edit.Dominant(), s.to);
        EXPECT_FALSE(e.edit.IsSelected(s.from) && s.from != s.to);
        // The target replaces the start beside the bystander, which leaves two objects. Going from
        // d to a the target is the bystander itself, so one is left.
        EXPECT_EQ(e.edit.Selection().size(), s.to == (a == s.from ? b : a) ? 1u : 2u);
    }
}

TEST(SelectCommands, DrawingOrder)
{
    using Order = EditController::Order;
    const struct
    {
        Order order;
        int selectedIndex;
        // The list runs from back to front. Pulling forward swaps with the next object, so index 1
        // gives 1, 3, 2, 4; pulling to the foreground moves the object to the end.
        std::vector<int> ids;
        // Null stands for a move that changes nothing because the object is already at that end:
        // the call returns false and no undo step appears.
        const char* step;
    } cases[] = {
        {Order::PullForward, 1, {1, 3, 2, 4}, "pull forward"},
        {Order::PushBackward, 1, {2, 1, 3, 4}, "push backward"},
        {Order::PullToForeground, 0, {2, 3, 4, 1}, "pull to foreground"},
        {Order::PushToBackground, 2, {3, 1, 2, 4}, "push to background"},
        {Order::PullForward, 3, {1, 2, 3, 4}, nullptr},
        {Order::PushToBackground, 0, {1, 2, 3, 4}, nullptr},
    };
    for (const auto& c : cases) {
        Editing e;
        for (int i = 0; i < 4; ++i)
            e.Add({i * 20, 0, i * 20 + 10, 10});
        e.edit.Select(e.doc.Objects().GetAt(c.selectedIndex), true);
        EXPECT_EQ(e.edit.MoveInDrawingOrder(c.order), c.step != nullptr);
        std::vector<int> ids;
        for (const auto& o : e.doc.Objects())
            ids.push_back(o->ID);
        EXPECT_EQ(ids, c.ids) << int(c.order) << " " << c.selectedIndex;
        EXPECT_EQ(e.undo.UndoDescription(), c.step ? QString::fromLatin1(c.step) : QString());
        EXPECT_EQ(e.edit.Selection().size(), 1u);
    }
    Editing two;
    two.Add({0, 0, 10, 10});
    CLvObject* second = two.Add({20, 0, 30, 10});
    two.edit.Select(two.doc.Objects().GetAt(0), true);
    two.edit.Select(second, true);
    // With two objects selected neither move is offered, although the first on its own could go
    // forward.
    EXPECT_FALSE(two.edit.CanMoveForward());
    EXPECT_FALSE(two.edit.CanMoveBackward());
}
