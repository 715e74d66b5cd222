/*
 * Tests the map and image chooser, the dialog that opens a map by name, and the progress window of
 * uploads. The Lvedit tests talk to a started server through a relay that records the requests;
 * the UploadFixture tests use a scripted peer that expects fixed bytes, or a port without a
 * server. A chooser asks for its top folder when shown, so a test starts the server and the link
 * first, shows the dialog, and then works its tree, name field and OK button.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "ChooseMapDlg.h"
#include "LveditFixture.h"
#include "OpenMapDlg.h"
#include "ProgressClg.h"

using namespace MapServerProtocol;

namespace {

// Looks at direct children only. A null parent gives null, so lookups can be nested and a missing
// folder ends in a failed check instead of a crash.
QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

// Keeps the order shown in the tree, so comparisons also cover sorting. A null parent gives an
// empty list.
QStringList ChildTexts(QTreeWidgetItem* parent)
{
    QStringList out;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        out.append(parent->child(i)->text(0));
    return out;
}

// Finds the controls by object name, which is their control id. The pointers belong to the dialog
// and are null where no such control exists.
struct ChooserControls
{
    QTreeWidget* tree;
    QLineEdit* name;
    QPushButton* ok;
    explicit ChooserControls(QWidget& dialog)
        : tree(dialog.findChild<QTreeWidget*>(QStringLiteral("41015")))
        , name(dialog.findChild<QLineEdit*>(QStringLiteral("41019")))
        , ok(dialog.findChild<QPushButton*>(QStringLiteral("1")))
    {
    }
};

} // namespace

TEST_F(Lvedit, ChooserBrowsesTheServersFoldersAndChoosesAMap)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(QStringLiteral("clinical/menu"),
                                        {QStringLiteral("clinical/forms/intake"), QStringLiteral("lab/beds"),
                                         QStringLiteral("start")}));
    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    CChooseMapDlg dialog(link, MapChooserTree::MustExist, {}, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Open Map");
    dialog.show();
    ChooserControls c(dialog);
    ASSERT_TRUE(c.tree && c.name && c.ok);
    QTreeWidgetItem* root = c.tree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Maps");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(ChildTexts(root), (QStringList{"clinical", "lab", "start"}));
    // A folder that has not been listed yet holds this placeholder; expanding it fetches the real
    // names.
    EXPECT_EQ(ChildTexts(Child(root, "clinical")), QStringList{"Loading..."});
    // TakeSent hands over what was sent since the last call, so each check sees just the newest
    // request. Here that is the top folder alone.
    EXPECT_EQ(relay.TakeSent(), "list\n.\n");

    // a typed name is unknown until its folder is listed
    c.name->setText(QStringLiteral("clinical/menu"));
    EXPECT_FALSE(c.ok->isEnabled());
    Child(root, "clinical")->setExpanded(true);
    EXPECT_EQ(relay.TakeSent(), "list\n./clinical\n");
    EXPECT_EQ(ChildTexts(Child(root, "clinical")), (QStringList{"forms", "menu"}));
    // Leading and doubled slashes do not matter when the typed name is matched with the listed
    // maps.
    c.name->setText(QStringLiteral("/clinical//menu"));
    EXPECT_TRUE(c.ok->isEnabled());
    // typing a folder expands it and leaves OK off
    c.name->setText(QStringLiteral("clinical/forms"));
    EXPECT_FALSE(c.ok->isEnabled());
    EXPECT_EQ(relay.TakeSent(), "list\n./clinical/forms\n");
    EXPECT_EQ(ChildTexts(Child(Child(root, "clinical"), "forms")), QStringList{"intake"});

    // choosing in the tree fills the name
    c.tree->setCurrentItem(Child(Child(root, "clinical"), "menu"));
    EXPECT_EQ(c.name->text(), "clinical/menu");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenName(), "clinical/menu");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(Lvedit, SaveAsAsksBeforeTakingAnExistingMap)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(QStringLiteral("start")));
    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    for (int reply : {int(MessageBox::IdNo), int(MessageBox::IdYes)}) {
        // Sets the reply to the overwrite question. No keeps the chooser open for another name,
        // Yes closes it with the existing one.
        answer = reply;
        messages.clear();
        CChooseMapDlg dialog(link, MapChooserTree::ConfirmOverwrite, "Save As", nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Save As");
        dialog.show();
        ChooserControls c(dialog);
        c.name->setText(QStringLiteral("start"));
        ASSERT_TRUE(c.ok->isEnabled());
        QTest::mouseClick(c.ok, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{"File exists. Overwrite?"});
        EXPECT_EQ(dialog.isVisible(), reply == MessageBox::IdNo) << reply;
        // a new name needs no question
        if (reply == MessageBox::IdNo) {
            // Clears the first question, so the empty list below proves that the new name raised
            // none.
            messages.clear();
            c.name->setText(QStringLiteral("clinical/new"));
            QTest::mouseClick(c.ok, Qt::LeftButton);
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(dialog.ChosenName(), "clinical/new");
        } else {
            EXPECT_EQ(dialog.ChosenName(), "start");
        }
    }
}

TEST_F(UploadFixture, ChooserWithoutServerOrWithARefusedListing)
{
    // No server is expected on this port. The chooser reports that once, stays without a root item
    // and still lets a name be typed.
    EditorServerLink nowhere("127.0.0.2", 1, "ABC", 500);
    {
        CChooseMapDlg dialog(nowhere, 0, {}, nullptr);
        dialog.show();
        EXPECT_EQ(messages, QStringList{"Can't connect to map server"});
        ChooserControls c(dialog);
        EXPECT_EQ(c.tree->topLevelItemCount(), 0);
        // a typed name may still be chosen where the mode allows it
        c.name->setText(QStringLiteral("clinical/menu"));
        EXPECT_TRUE(c.ok->isEnabled());
    }
    messages.clear();
    // The reply starts with byte 1, which marks a refusal, and the rest is the text shown to the
    // user. The root item appears all the same, but without children.
    ScriptedServer peer({{ExpectOf("listimage\n.\n"), Reply(QByteArray("\x01") + "No images here")}});
    EditorServerLink link("127.0.0.2", peer.Start(), "ABC", 2000);
    CChooseMapDlg dialog(link, 5, {}, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Open Image");
    dialog.show();
    EXPECT_EQ(messages, QStringList{"No images here"});
    ChooserControls c(dialog);
    ASSERT_EQ(c.tree->topLevelItemCount(), 1);
    EXPECT_EQ(c.tree->topLevelItem(0)->text(0), "Images");
    EXPECT_EQ(c.tree->topLevelItem(0)->childCount(), 0);
}

TEST_F(Lvedit, OpenMapFileBrowsesForTheName)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(QStringLiteral("start")));
    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    COpenMapDlg dialog(link, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Open Map File");
    dialog.show();
    // Has to be queued before the click below: the click opens the chooser modally and returns
    // when it closes, so this lambda runs inside the chooser's own event loop.
    QTimer::singleShot(0, [] {
        auto* chooser = qobject_cast<CChooseMapDlg*>(QApplication::activeModalWidget());
        // Inside the lambda a failed ASSERT leaves just the lambda, not the whole test.
        ASSERT_NE(chooser, nullptr);
        ChooserControls c(*chooser);
        c.tree->setCurrentItem(Child(c.tree->topLevelItem(0), "start"));
        QTest::mouseClick(c.ok, Qt::LeftButton);
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("41260")), Qt::LeftButton);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("41137"))->text(), "start");
    EXPECT_EQ(dialog.Name(), "start");
}

TEST_F(UploadFixture, UploadsStepTheProgressWindowPieceByPiece)
{
    // 10000 bytes go out in pieces of 4096, so the steps end at 4096, 8192 and, with the last
    // 1808, at 10000. Percentages are cut, not rounded: 40.96 shows as 40 and 81.92 as 81.
    const QByteArray data(10000, 'p');
    const QByteArray header = "Put3\nMENU\n10000\n       ABC";
    ScriptedServer peer({Then(Handshake(7), {ExpectOf(header),
                                             Reply(QByteArray(1, '\0')), ExpectOf(data)})});
    Link(peer.Start());
    QStringList shown;
    QList<int> positions;
    link->SetProgressFactory([&](int total, const QByteArray& operation) {
        auto progress = std::make_unique<CProgressClg>(total, operation, nullptr);
        progress->Create();
        shown.append(progress->findChild<QLabel*>(QStringLiteral("41167"))->text());
        // Wraps the real window and notes its state after each step. It owns the window, but
        // refers to lists of the test, which must outlive the upload.
        struct Recording : UploadProgress
        {
            std::unique_ptr<CProgressClg> window;
            QList<int>& positions;
            QStringList& shown;
            Recording(std::unique_ptr<CProgressClg> w, QList<int>& p, QStringList& s)
                : window(std::move(w)), positions(p), shown(s) {}
            void Step(int amount, bool relative) override
            {
                // The step goes to the window first, so position and label are read as the user
                // would see them afterwards.
                window->Step(amount, relative);
                positions.append(window->Position());
                shown.append(window->findChild<QLabel*>(QStringLiteral("41168"))->text());
            }
        };
        return std::unique_ptr<UploadProgress>(new Recording(std::move(progress), positions, shown));
    });
    EXPECT_TRUE(link->UploadFile("MENU", data, Map));
    EXPECT_EQ(positions, (QList<int>{4096, 8192, 10000}));
    EXPECT_EQ(shown, (QStringList{"Saving MENU", "4096 of 10000  (40%)", "8192 of 10000  (81%)",
                                  "10000 of 10000  (100%)"}));
    // Waits for the full length, then compares everything the peer received: greeting, header and
    // data, in that order.
    EXPECT_EQ(GotWhenThere(peer, 0, kHello.size() + header.size() + data.size()),
              kHello + header + data);
}
