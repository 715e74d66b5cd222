/*
 * Checks a tree of map names that is filled level by level through a lister callback, and the
 * arithmetic and texts of an upload progress display. An in-memory server answers the callback and
 * records the paths it is asked for. A tree is built with a lister, Refresh loads its top level,
 * and Expand loads one folder more. FindItem and Validate see what has been listed so far, so the
 * order of these calls decides what a name resolves to.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "MapChooserTree.h"
#include "UploadProgress.h"

using MapServerProtocol::ListEntry;
using Node = MapChooserTree::Node;

namespace {

// A server's folders by listing path; the paths asked are recorded.
struct FakeServer
{
    // The first letter of a line gives the kind of entry: the d lines come out as folders in the
    // tests below, the a and f lines as plain items.
    QHash<QByteArray, QByteArray> listings{
        {".", "dclinical\ndlab\namenu\n"},
        {"./clinical", "dforms\nfmenu\nfward\n"},
        {"./clinical/forms", "fintake\n"},
        {"./lab", ""},
    };
    QByteArrayList asked;
    // The returned function captures this, so the server must outlive the tree's calls to it. It
    // reads listings at the time of the call, so a test can change an answer between two
    // expansions.
    MapChooserTree::Lister Lister()
    {
        return [this](const QByteArray& path) -> std::optional<QList<ListEntry>> {
            asked.append(path);
            // An unknown path is a refusal, returned as nullopt; "./lab" is known but has empty
            // text, so it still goes through ParseListing.
            if (!listings.contains(path))
                return std::nullopt;
            return MapServerProtocol::ParseListing(listings.value(path));
        };
    }
};

// Lists direct children only. The slash added to folders lets one list comparison check both the
// text and the kind of each child.
QByteArrayList Texts(const Node& node)
{
    QByteArrayList out;
    for (const auto& child : node.children)
        out.append(child->text + (child->kind == MapChooserTree::Folder ? "/" : ""));
    return out;
}

} // namespace

TEST(MapChooserTree, TopListingAndFoldersListedWhenFirstExpanded)
{
    FakeServer server;
    MapChooserTree tree(0, server.Lister());
    tree.Refresh();
    EXPECT_EQ(tree.Root()->text, "Maps");
    EXPECT_EQ(Texts(*tree.Root()), (QByteArrayList{"clinical/", "lab/", "menu"}));
    Node* clinical = tree.FindItem("clinical");
    ASSERT_NE(clinical, nullptr);
    // An unexpanded folder holds a placeholder child. The path list still contains just ".", which
    // proves that no folder was fetched ahead.
    EXPECT_EQ(Texts(*clinical), QByteArrayList{"Loading..."});
    EXPECT_EQ(server.asked, QByteArrayList{"."});

    EXPECT_TRUE(tree.Expand(*clinical));
    EXPECT_EQ(server.asked.last(), "./clinical");
    EXPECT_EQ(Texts(*clinical), (QByteArrayList{"forms/", "menu", "ward"}));
    // a second expansion lists nothing again
    EXPECT_FALSE(tree.Expand(*clinical));
    Node* forms = tree.FindItem("clinical/forms");
    ASSERT_NE(forms, nullptr);
    tree.Expand(*forms);
    EXPECT_EQ(server.asked.last(), "./clinical/forms");
    EXPECT_EQ(MapChooserTree::NameOf(*tree.FindItem("clinical/forms/intake")), "clinical/forms/intake");

    // a refused listing leaves the folder empty
    server.listings.remove("./lab");
    // The lab folder has not been expanded yet, so removing its listing still has an effect.
    // Expand returns true even though the request is refused, and the placeholder goes away.
    Node* lab = tree.FindItem("lab");
    EXPECT_TRUE(tree.Expand(*lab));
    EXPECT_TRUE(lab->children.empty());

    // Refresh starts again from the top
    tree.Refresh();
    // The earlier expansion is forgotten: the placeholder is back. The node is looked up again
    // instead of using the pointer taken before Refresh.
    EXPECT_EQ(Texts(*tree.FindItem("clinical")), QByteArrayList{"Loading..."});
}

TEST(MapChooserTree, FindingNames)
{
    FakeServer server;
    MapChooserTree tree(0, server.Lister());
    tree.Refresh();
    const struct
    {
        const char* name;
        const char* found; // NameOf the result, null for none
    } before[] = {{"clinical/menu", nullptr}, {"menu", "menu"}, {"Menu", nullptr}, {"", ""}},
      after[] = {{"clinical/menu", "clinical/menu"}, {"/clinical//menu", "clinical/menu"},
                 {"clinical/menu/", "clinical/menu"}, {"clinical/Menu", nullptr},
                 {"clinical/menu/x", nullptr}, {"clinical", "clinical"}};
    auto check = [&](const auto& cases) {
        for (const auto& c : cases) {
            const Node* node = tree.FindItem(c.name);
            // The empty name is a valid hit whose NameOf is also empty, so a null result needs a
            // text of its own to be told apart from it.
            const QByteArray found = node ? MapChooserTree::NameOf(*node) : QByteArray("(none)");
            EXPECT_EQ(found, c.found ? c.found : "(none)") << c.name;
        }
    };
    check(before);
    tree.Expand(*tree.FindItem("clinical"));
    // With the folder listed, the same name now resolves. Extra slashes at the front, middle or
    // end are ignored, but case still matters and a plain item has nothing below it.
    check(after);
}

TEST(MapChooserTree, ValidateByMode)
{
    FakeServer server;
    const struct
    {
        int mode;
        const char* name;
        bool confirm;
        int answer; // -1: no question expected, else 1 Yes / 0 No
        bool valid;
    } cases[] = {
        {1, "", false, -1, false},
        {1, "clinical", false, -1, false},      // a folder
        {0, "lab", true, -1, false},
        {1, "menu", true, -1, true},            // open: existing item
        {1, "clinical/menu", false, -1, false}, // not listed yet
        {0, "clinical/menu", false, -1, true},  // sub-map choice takes any name
        {2, "newmap", true, -1, true},          // save: a new name
        {2, "menu", false, -1, true},           // no confirm: no question
        {2, "menu", true, 1, true},
        {2, "menu", true, 0, false},
        {5, "menu", true, -1, false},           // images: the map listing does not count
    };
    for (const auto& c : cases) {
        // Must be set before Refresh, which is when the lister reads it. Mode 5 contains the
        // Images bit and gets a listing without "menu", so that name fails there.
        server.listings["."] = c.mode & MapChooserTree::Images ? "dicons\nfward.bmp\n"
                                                               : "dclinical\ndlab\namenu\n";
        MapChooserTree tree(c.mode, server.Lister());
        tree.Refresh();
        int asked = 0;
        // The callback counts the questions and answers Yes only for 1. The count is checked as
        // well as the result, so a needless question fails the case too.
        const bool valid = tree.Validate(c.name, c.confirm, [&] {
            ++asked;
            return c.answer == 1;
        });
        EXPECT_EQ(valid, c.valid) << c.mode << " " << c.name;
        EXPECT_EQ(asked, c.answer < 0 ? 0 : 1) << c.mode << " " << c.name;
    }
}

TEST(MapChooserTree, TitlesAndListingPaths)
{
    EXPECT_EQ(MapChooserTree::Title(0, {}), "Open Map");
    EXPECT_EQ(MapChooserTree::Title(1, {}), "Open Map");
    EXPECT_EQ(MapChooserTree::Title(5, {}), "Open Image");
    EXPECT_EQ(MapChooserTree::Title(2, "Save As"), "Save As");
    // Refresh has to cope with a null lister and still give the root its text.
    MapChooserTree images(MapChooserTree::Images, nullptr);
    images.Refresh();
    EXPECT_EQ(images.Root()->text, "Images");
    EXPECT_EQ(MapChooserTree::ListingPath(*images.Root()), ".");
}

TEST(UploadProgress, StepsAndStatusTexts)
{
    const struct
    {
        int total;
        // Each step is an amount and a flag: true adds it to the position, false replaces the
        // position with it. In the second case 150 is set, 50 is added to make 200, then 10 is
        // set.
        std::vector<std::pair<int, bool>> steps;
        std::vector<const char*> texts;
    } cases[] = {
        {300, {{0, true}, {200, true}, {100, true}}, {"0 of 300  (0%)", "200 of 300  (66%)", "300 of 300  (100%)"}},
        {300, {{150, false}, {50, true}, {10, false}}, {"150 of 300  (50%)", "200 of 300  (66%)", "10 of 300  (3%)"}},
        {100, {{90, true}, {4096, true}}, {"90 of 100  (90%)", "100 of 100  (100%)"}},
        {0, {{0, true}}, {"0 of 0  (100%)"}},
    };
    for (const auto& c : cases) {
        int position = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Each result is the start of the next step, so the steps of a case depend on their
            // order.
            position = ProgressPosition(position, c.total, c.steps[i].first, c.steps[i].second);
            EXPECT_EQ(ProgressStatusText(position, c.total), c.texts[i]) << c.total << " step " << i;
        }
    }
}
