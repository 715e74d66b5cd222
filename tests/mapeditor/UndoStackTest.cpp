/*
 * Tests the undo list with a document whose state is a single int, so a snapshot reads as a
 * number. A snapshot is recorded before an edit; Undo loads it back and Redo returns to the state
 * after the edit. The last case uses a document that clears the list while loading.
 */
#include <gtest/gtest.h>

#include "UndoStack.h"

namespace {

// A document whose whole state is one number.
class CounterDocument : public IUndoDocument
{
public:
    int state = 0;
    QByteArray SaveSnapshot() const override { return QByteArray::number(state); }
    void LoadSnapshot(const QByteArray& snapshot) override { state = snapshot.toInt(); }
};

// Records the step and then makes the edit, as the view does.
void Edit(UndoStack& undo, CounterDocument& doc, const QString& description, int newState)
{
    // The order matters: the snapshot has to hold the state from before the change.
    undo.RecordUndo(description);
    doc.state = newState;
}

} // namespace

TEST(Undo, TwentyFiveEditsLeaveNineteenUndos)
{
    CounterDocument doc;
    UndoStack undo(doc);
    for (int i = 1; i <= 25; ++i)
        Edit(undo, doc, QStringLiteral("nudge"), i);
    EXPECT_EQ(undo.EntryCount(), UndoStack::kMaxEntries);
    int undos = 0;
    while (undo.Undo())
        ++undos;
    // Edit i recorded state i - 1, so 19 undos lead from 25 back to 6. No edit recorded state 25,
    // so Undo has to save it for Redo to reach it again.
    EXPECT_EQ(undos, 19);
    EXPECT_EQ(doc.state, 6);
    int redos = 0;
    while (undo.Redo())
        ++redos;
    EXPECT_EQ(redos, 19);
    EXPECT_EQ(doc.state, 25);
}

TEST(Undo, MenuTextsFollowTheEdits)
{
    CounterDocument doc;
    UndoStack undo(doc);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    Edit(undo, doc, "move", 1);
    Edit(undo, doc, "delete multiple", 2);
    EXPECT_EQ(undo.UndoMenuText(), "&Undo delete multiple\tCtrl+Z");

    // Each row continues from the one before, so their order counts.
    const struct
    {
        bool undo;
        int state;
        bool canUndo, canRedo;
        QString undoText, redoText;
    } steps[] = {
        {true, 1, true, true, "move", "delete multiple"},
        {true, 0, false, true, "", "move"},
        {false, 1, true, true, "move", "delete multiple"},
        {false, 2, true, false, "delete multiple", ""},
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(s.undo ? undo.Undo() : undo.Redo());
        EXPECT_EQ(doc.state, s.state);
        EXPECT_EQ(undo.CanUndo(), s.canUndo) << s.state;
        EXPECT_EQ(undo.CanRedo(), s.canRedo) << s.state;
        EXPECT_EQ(undo.UndoDescription(), s.undoText) << s.state;
        EXPECT_EQ(undo.RedoDescription(), s.redoText) << s.state;
    }
    EXPECT_EQ(undo.EntryCount(), 2);
    EXPECT_FALSE(undo.Redo());
    EXPECT_EQ(undo.RedoMenuText(), "&Redo \tCtrl+Y");
}

TEST(Undo, NewEditDropsWhatRedoWouldLoad)
{
    CounterDocument doc;
    UndoStack undo(doc);
    Edit(undo, doc, "A", 1);
    Edit(undo, doc, "B", 2);
    undo.Undo();
    // C is recorded at state 1, after B was undone, so the undos below go from 3 to 1 and then to
    // 0.
    Edit(undo, doc, "C", 3);
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.UndoDescription(), "C");
    undo.Undo();
    EXPECT_EQ(doc.state, 1);
    undo.Undo();
    EXPECT_EQ(doc.state, 0);
    EXPECT_FALSE(undo.CanUndo());
}

TEST(Undo, SnapshotTakenBeforeADialog)
{
    CounterDocument doc;
    UndoStack undo(doc);
    doc.state = 4;
    QByteArray before = undo.TakeSnapshot();
    doc.state = 9; // the dialog changed the map
    // The state is already 9, so the earlier snapshot is passed in; one taken now would make Undo
    // return to 9.
    undo.RecordUndo("Rectangle properties", before);
    undo.Undo();
    EXPECT_EQ(doc.state, 4);
    undo.Redo();
    EXPECT_EQ(doc.state, 9);
}

// A document that clears the undo list while it reloads, as the view's
// initial update does.
class ClearingDocument : public CounterDocument
{
public:
    UndoStack* undo = nullptr;
    void LoadSnapshot(const QByteArray& snapshot) override
    {
        CounterDocument::LoadSnapshot(snapshot);
        // Runs inside Undo or Redo, where the stack has to ignore it.
        undo->ClearUndo();
    }
};

TEST(Undo, ClearingIsIgnoredWhileReloading)
{
    ClearingDocument doc;
    UndoStack undo(doc);
    // The stack needs the document first, so the pointer is set afterwards, but before the first
    // Undo, which uses it through LoadSnapshot.
    doc.undo = &undo;
    Edit(undo, doc, "A", 1);
    Edit(undo, doc, "B", 2);
    ASSERT_TRUE(undo.Undo());
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_TRUE(undo.CanRedo());
    // Outside a reload the same call empties the list.
    undo.ClearUndo();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.EntryCount(), 0);
}
