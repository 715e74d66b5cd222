/*
 * Tests the list of recently used sites: a fixed number of slots, most recent first, with empty
 * names filling the rest. Adding, removing, saving and showing in a menu all rely on the names
 * standing without gaps at the front. The list is written to and read from a section of the
 * settings file, and UpdateMenu puts its items into a menu that the caller owns, in place of a
 * placeholder entry.
 */
#include "IniFile.h"
#include "RecentSiteList.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Adds from the highest number down, because each name added goes to the front; the slots then
// read S0, S1, S2 and so on.
CRecentSiteList filled(int count)
{
    CRecentSiteList list(0, "Recent Site List", "Site%d", 8, 30);
    for (int i = count - 1; i >= 0; --i)
        list.Add("S" + QByteArray::number(i)); // S0 ends up most recent
    return list;
}

// GetSize() counts the slots and not the names, so a list with three names still gives eight
// entries, five of them empty.
QByteArrayList entries(const CRecentSiteList& list)
{
    QByteArrayList out;
    for (int i = 0; i < list.GetSize(); ++i)
        out.append(list[i]);
    return out;
}

} // namespace

TEST(CRecentSiteList, AddMovesToFront)
{
    CRecentSiteList list = filled(8);
    list.Add("S5");
    // A name already present is moved, not repeated, so nothing drops off the end of the full
    // list.
    EXPECT_EQ(entries(list), QByteArrayList({"S5", "S0", "S1", "S2", "S3", "S4", "S6", "S7"}));
    list.Add("s5"); // names compare exactly
    EXPECT_EQ(entries(list)[0], "s5");
    EXPECT_EQ(entries(list)[1], "S5");
}

TEST(CRecentSiteList, NinthNameDropsOldest)
{
    CRecentSiteList list = filled(8);
    list.Add("New");
    EXPECT_EQ(entries(list), QByteArrayList({"New", "S0", "S1", "S2", "S3", "S4", "S5", "S6"}));
}

TEST(CRecentSiteList, RemoveClosesGaps)
{
    CRecentSiteList list = filled(4);
    list.Add("S2"); // S2 S0 S1 S3
    list.Add("X");  // X S2 S0 S1 S3
    // Positions count from 0, so this takes out S2 and the names behind it move up.
    list.Remove(1);
    EXPECT_EQ(entries(list), QByteArrayList({"X", "S0", "S1", "S3", "", "", "", ""}));
    list.RemoveSite("S1");
    EXPECT_EQ(entries(list), QByteArrayList({"X", "S0", "S3", "", "", "", "", ""}));
    QByteArray name;
    // Slot 3 is empty now, which is reported by the return value.
    EXPECT_FALSE(list.GetDisplayName(3, name));
    EXPECT_TRUE(list.GetDisplayName(2, name));
    EXPECT_EQ(name, "S3");
}

TEST(CRecentSiteList, WriteReplacesSectionAndReadsBack)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("halvane.ini"));
    // A leftover from a longer list. Writing has to clear the section first, or this old name
    // would come back on the next read.
    ini.writeString("Recent Site List", "Site7", "stale");
    CRecentSiteList list = filled(2);
    list.WriteList(ini);
    // Keys count from 1 although slots count from 0, and empty slots are not written.
    EXPECT_EQ(ini.keys("Recent Site List"), QByteArrayList({"Site1", "Site2"}));
    CRecentSiteList again(0, "Recent Site List", "Site%d", 8, 30);
    again.ReadList(ini);
    EXPECT_EQ(entries(again), entries(list));
}

TEST(CRecentSiteList, MenuShowsNumberedItemsAndPlaceholder)
{
    QMenu menu;
    QAction* placeholder = menu.addAction("Recent File");
    CRecentSiteList list(0, "Recent Site List", "Site%d", 8, 30);

    list.UpdateMenu(menu, *placeholder, 57616);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(placeholder->isEnabled());
    EXPECT_EQ(placeholder->text(), "Recent File");

    list.Add("Lab & X-Ray");
    list.Add("Main");
    list.UpdateMenu(menu, *placeholder, 57616);
    EXPECT_FALSE(placeholder->isVisible());
    QStringList texts;
    QList<int> ids;
    for (QAction* a : menu.actions())
        if (a != placeholder) {
            texts.append(a->text());
            ids.append(a->data().toInt());
        }
    // The first ampersand marks the digit as the shortcut key. One inside a name is doubled, so
    // that the menu shows it and does not take it as another shortcut.
    EXPECT_EQ(texts, QStringList({"&1 Main", "&2 Lab && X-Ray"}));
    // An id is the base id plus the slot, which leads from a chosen item back to its site.
    EXPECT_EQ(ids, QList<int>({57616, 57617}));

    list.RemoveSite("Main");
    list.RemoveSite("Lab & X-Ray");
    list.UpdateMenu(menu, *placeholder, 57616);
    // The items of the previous update are removed each time; just the placeholder is left, with
    // its own text.
    EXPECT_EQ(menu.actions().size(), 1);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->text(), "Recent File");
}
