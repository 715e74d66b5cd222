/*
 * Checks the document behind the editor: how objects get ids, when it counts as modified, and that
 * snapshots and undo bring back the same content. AddObject takes ownership and returns null on
 * success; a refused object comes back to the caller with an error text. The tests use documents
 * without a window.
 */
#include <gtest/gtest.h>

#include "EditDocument.h"
#include "LvRect.h"
#include "LvText.h"

namespace {

std::unique_ptr<CLvRect> RectAt(int left, int top)
{
    auto r = std::make_unique<CLvRect>();
    r->rect = {left, top, left + 40, top + 20};
    return r;
}

} // namespace

TEST(EditDocument, AddObjectGivesIdsAndMarksModified)
{
    EditDocument doc;
    QByteArray error;
    EXPECT_EQ(doc.AddObject(RectAt(0, 0), &error), nullptr);
    EXPECT_EQ(doc.AddObject(RectAt(50, 0), &error), nullptr);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(doc.Objects().GetAt(0)->ID, 1);
    EXPECT_EQ(doc.Objects().GetAt(1)->ID, 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.RemoveObject(doc.Objects().GetAt(0)));
    CLvRect stranger;
    EXPECT_FALSE(doc.RemoveObject(&stranger));
    EXPECT_EQ(doc.AddObject(RectAt(0, 50), &error), nullptr);
    // The new object is appended behind the one with id 2 but gets id 1, which the removal had
    // freed.
    EXPECT_EQ(doc.Objects().GetAt(1)->ID, 1);
}

TEST(EditDocument, NoFreeIdRefusesTheObject)
{
    EditDocument doc;
    // The objects go straight into the list with ids set by hand. This uses up each id from 1 to
    // kMaxObjectId and leaves the modified flag alone, so the last check can show that a refused
    // add does not set it.
    for (int id = 1; id <= kMaxObjectId; ++id) {
        auto r = RectAt(0, 0);
        r->ID = id;
        doc.Objects().AddTail(std::move(r));
    }
    QByteArray error;
    auto back = doc.AddObject(RectAt(5, 5), &error);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(error, kNoFreeIdMessage);
    EXPECT_EQ(doc.Objects().GetCount(), kMaxObjectId);
    EXPECT_FALSE(doc.IsModified());
}

TEST(EditDocument, ModifiedOnlyInEditMode)
{
    for (bool editMode : {true, false}) {
        EditDocument doc(editMode);
        doc.SetModifiedFlag(true);
        // A document built with false ignores the request to set the flag.
        EXPECT_EQ(doc.IsModified(), editMode);
        doc.SetModifiedFlag(false);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST(EditDocument, SnapshotRoundTripKeepsObjectsAndPalette)
{
    EditDocument doc;
    doc.AddObject(RectAt(10, 20), nullptr);
    auto text = std::make_unique<CLvText>();
    text->rect = {5, 5, 90, 30};
    doc.AddObject(std::move(text), nullptr);
    doc.Header().view.palette = {0x00102030u, 0x00FFFFFFu};
    doc.Header().appcode = "CLIN";
    const QByteArray snapshot = doc.SaveSnapshot();

    EditDocument copy;
    copy.LoadSnapshot(snapshot);
    ASSERT_EQ(copy.Objects().GetCount(), 2);
    EXPECT_EQ(copy.Objects().GetAt(0)->rect, (MapRect{10, 20, 50, 40}));
    EXPECT_STREQ(copy.Objects().GetAt(1)->GetClassName(), "CLvText");
    EXPECT_EQ(copy.Objects().GetAt(1)->ID, 2);
    EXPECT_EQ(copy.Header().view.palette, doc.Header().view.palette);
    EXPECT_EQ(copy.Header().appcode, "CLIN");
    // Loading a snapshot leaves the document marked as modified, although nothing was edited after
    // it.
    EXPECT_TRUE(copy.IsModified());
    // Saving the copy again must give the same bytes, which also covers fields that are not
    // compared one by one above.
    EXPECT_EQ(copy.SaveSnapshot(), snapshot);
}

TEST(EditDocument, UndoMovesObjectsBack)
{
    EditDocument doc;
    UndoStack undo(doc);
    doc.AddObject(RectAt(10, 20), nullptr);
    // The state is recorded before the change, so Undo has the old rectangle to return to. Redo
    // then brings back {60, 70, 100, 90}, which was never recorded explicitly.
    undo.RecordUndo("move");
    doc.Objects().GetAt(0)->rect = {60, 70, 100, 90};
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(doc.Objects().GetAt(0)->rect, (MapRect{10, 20, 50, 40}));
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(doc.Objects().GetAt(0)->rect, (MapRect{60, 70, 100, 90}));
}
