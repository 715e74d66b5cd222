/*
 * Checks how map and object security settings are edited, first in the two dialogs alone and then
 * through a view in set-up mode. The dialog tests fill a data struct, press controls found by
 * numeric id, and compare what Result() gives back. The view tests open a cached map, switch
 * set-up mode through the view, and send real mouse and key events, so that an accepted dialog
 * ends up in the document's security record. The dialogs there are modal, so one lambda makes the
 * click that opens the dialog and another works it while it is open.
 */
#include "ClientFixture.h"
#include "MapArchiveBytes.h"
#include "MapCommandDoubles.h"
#include "ModalAnswer.h"

#include <LvEditView.h>
#include <LvObject.h>
#include <MapCanvas.h>
#include <MapEventChannel.h>
#include <MapSecurityApplication.h>
#include <MapSecurityDlg.h>
#include <MapSecurityObjDlg.h>
#include <TrafficLog.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

const QByteArray kName = "clinical/menu";
// The first five characters are the group's code and the rest is its description. List boxes show
// the whole line, while the settings hold only the code, so "NURSE Nurses" on screen is "NURSE" in
// a result.
const QByteArrayList kGroups = {"ADMIN Administrators", "NURSE Nurses", "DOCTR Doctors"};

// Finds a control by its object name, which is the id in decimal, so 1352 is looked up as "1352".
// A missing control, or one of another type, records a failure and gives null; EXPECT does not
// stop the test, which is why the helpers below test the pointer.
template <typename T>
T* Control(QWidget& dialog, int id)
{
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Returns the lines in display order, so comparisons also check the order. A missing list gives an
// empty result too, but Control has then already recorded a failure.
QStringList Lines(QWidget& dialog, int id)
{
    QStringList lines;
    if (auto* list = Control<QListWidget>(dialog, id))
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text());
    return lines;
}

// The text must match one whole line exactly; none or two is a failure. ASSERT needs a void
// function and leaves only this helper, so the calling test carries on after it.
void Select(QWidget& dialog, int id, const QString& text)
{
    auto* list = Control<QListWidget>(dialog, id);
    ASSERT_TRUE(list);
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    found[0]->setSelected(true);
}

void Click(QWidget& dialog, int id)
{
    if (auto* button = Control<QAbstractButton>(dialog, id))
        button->click();
}

// GetList fills an array through a pointer; returning it by value lets a test compare the list in
// one expression. The overload below does the same for an object's entry.
QByteArrayList List(const CMapSecuritySetting& r, int type)
{
    QByteArrayList out;
    r.GetList(type, &out);
    return out;
}

QByteArrayList List(const CSecuritySetting& s, int type)
{
    QByteArrayList out;
    s.GetList(type, &out);
    return out;
}

} // namespace

// Two pools are in play: 1344 feeds Full Access (1352) and Read Only (1358), and 1378 feeds only
// the set-security list (1365). A group leaves just the pool of the list that takes it, so ADMIN
// can be in 1365 and still be offered in 1344.
TEST(MapSecurityDialog, ListsDrawFromTheirPoolsByPrefix)
{
    MapSecurityDlgData data;
    data.enabled = true;
    data.mapName = kName;
    data.mapText = "Clinical menu";
    data.groups = kGroups;
    data.full = {"nurse"};   // found case-insensitively
    data.readOnly = {"GONE1"}; // not in the group list: dropped
    data.setSecurity = {"ADMIN"};
    CMapSecurityDlg dialog(data);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Map Security Settings"));
    EXPECT_EQ(Control<QLabel>(dialog, 1349)->text(), QStringLiteral("clinical/menu"));
    EXPECT_EQ(Control<QLabel>(dialog, 1350)->text(), QStringLiteral("Clinical menu"));
    EXPECT_EQ(Lines(dialog, 1352), QStringList({"NURSE Nurses"}));
    EXPECT_EQ(Lines(dialog, 1358), QStringList());
    EXPECT_EQ(Lines(dialog, 1344), QStringList({"ADMIN Administrators", "DOCTR Doctors"}));
    EXPECT_EQ(Lines(dialog, 1365), QStringList({"ADMIN Administrators"}));
    EXPECT_EQ(Lines(dialog, 1378), QStringList({"NURSE Nurses", "DOCTR Doctors"}));

    // The steps build on each other: each row gives the three lists as they stand after all
    // presses so far, so reordering or removing a row changes what the later ones must expect.
    struct Step
    {
        const char* what;
        int select; // list whose line is selected first (0: none)
        const char* line;
        int button;
        QStringList pool, full, readOnly;
    };
    // After the second step ADMIN follows NURSE in Full Access although it comes first in kGroups:
    // moved lines go to the end and are not sorted back into group order.
    const Step steps[] = {
        {"> into Read Only", 1344, "DOCTR Doctors", 1359, {"ADMIN Administrators"}, {"NURSE Nurses"},
         {"DOCTR Doctors"}},
        {">> into Full Access", 0, "", 1354, {}, {"NURSE Nurses", "ADMIN Administrators"}, {"DOCTR Doctors"}},
        {"< out of Full Access", 1352, "NURSE Nurses", 1355, {"NURSE Nurses"}, {"ADMIN Administrators"},
         {"DOCTR Doctors"}},
        {"<< out of Read Only", 0, "", 1362, {"NURSE Nurses", "DOCTR Doctors"}, {"ADMIN Administrators"}, {}},
    };
    for (const Step& s : steps) {
        // The >> and << buttons move everything, so their rows select nothing.
        if (s.select)
            Select(dialog, s.select, QString::fromLatin1(s.line));
        Click(dialog, s.button);
        EXPECT_EQ(Lines(dialog, 1344), s.pool) << s.what;
        EXPECT_EQ(Lines(dialog, 1352), s.full) << s.what;
        EXPECT_EQ(Lines(dialog, 1358), s.readOnly) << s.what;
    }
    // DOCTR is back in 1344 by now, but 1378 was never touched by the steps and has offered it all
    // along.
    Select(dialog, 1378, QStringLiteral("DOCTR Doctors"));
    Click(dialog, 1366);
    const MapSecurityDlgData result = dialog.Result();
    EXPECT_TRUE(result.enabled);
    EXPECT_EQ(result.full, QByteArrayList({"ADMIN"}));
    EXPECT_EQ(result.readOnly, QByteArrayList());
    // Result() cuts the lines back to their codes: "DOCTR Doctors" was added behind ADMIN and
    // comes out as "DOCTR".
    EXPECT_EQ(result.setSecurity, QByteArrayList({"ADMIN", "DOCTR"}));
}

TEST(MapSecurityDialog, CheckBoxOffDisablesEveryListAndButton)
{
    MapSecurityDlgData data;
    data.enabled = true;
    data.groups = kGroups;
    CMapSecurityDlg dialog(data);
    Control<QCheckBox>(dialog, 1363)->setChecked(false);
    for (int id : {1344, 1378, 1352, 1358, 1365})
        EXPECT_FALSE(Control<QWidget>(dialog, id)->isEnabled()) << id;
    // Each list has four move buttons with consecutive ids, so 1353 stands for 1353 to 1356, 1359
    // for 1359 to 1362 and 1366 for 1366 to 1369.
    for (int first : {1353, 1359, 1366})
        for (int id = first; id < first + 4; ++id)
            EXPECT_FALSE(Control<QWidget>(dialog, id)->isEnabled()) << id;
    EXPECT_FALSE(dialog.Result().enabled);
    Control<QCheckBox>(dialog, 1363)->setChecked(true);
    // The button is enabled although Full Access is empty here, so its state follows the check box
    // and not the contents of the list.
    EXPECT_TRUE(Control<QWidget>(dialog, 1356)->isEnabled());
}

// Ids are per dialog: 1365 and 1366 are labels here but a list and a button in the map dialog.
// With no names given, the labels show their fallback texts. DOCTR is not touched and must still
// come back as read only.
TEST(ObjectSecurityDialog, DefaultsAndFiveCharacterResults)
{
    ObjSecurityDlgData data;
    data.groups = kGroups;
    data.readOnly = {"DOCTR"};
    CObjSecurityDlg dialog(data);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Object Security Settings"));
    EXPECT_EQ(Control<QLabel>(dialog, 1364)->text(), QStringLiteral("Map Name Unknown"));
    EXPECT_EQ(Control<QLabel>(dialog, 1365)->text(), QStringLiteral("Map Description Unknown"));
    EXPECT_EQ(Control<QLabel>(dialog, 1366)->text(), QStringLiteral("Object Description: "));
    Select(dialog, 1344, QStringLiteral("NURSE Nurses"));
    Click(dialog, 1353);
    const ObjSecurityDlgData result = dialog.Result();
    EXPECT_EQ(result.full, QByteArrayList({"NURSE"}));
    EXPECT_EQ(result.readOnly, QByteArrayList({"DOCTR"}));
}

namespace {

// Answers no to every question and ignores the other calls, keeping only the last set-up flag it
// was told. Anything the view tests are permitted to do must therefore come from the document.
class NoSecurityApplication : public IMapSecurityApplication
{
public:
    bool settingSecurity = false;
    QByteArrayList CurrentSecurityGroups() const override { return {}; }
    void SetMapSecurityTarget(int) override {}
    void SetSettingSecurity(bool on) override { settingSecurity = on; }
    void UpdateMapSecurityMenu(bool) override {}
    bool IsMapSecurityAllowed() const override { return false; }
    bool HasSeveralSessionWindows() const override { return false; }
};

// A map of the cache shown in host-session mode, with a rectangle (1) at
// (10, 20)-(110, 70) and a line (2) moved to (200, 200)-(300, 260).
class SecuritySetupMode : public MapClientFixture
{
protected:
    // Declaration order matters, since members are destroyed in reverse: the channel uses the log
    // and reaches the session through a lambda, so both have to outlive it.
    RecordingSession session;
    NoSecurityApplication app;
    std::unique_ptr<TrafficLog> log;
    std::unique_ptr<MapEventChannel> events;
    std::unique_ptr<CLvEditDoc> doc;
    std::unique_ptr<CLvEditView> view;

    void SetUp() override
    {
        // Installed before any document or view exists, so that neither is created without an
        // application to call.
        SetMapSecurityApplication(&app);
        StartClient(1);
        // The map has to be in the cache under kName before OnOpenDocument asks for that name
        // below.
        ASSERT_TRUE(cache->WriteCacheFile(kName, MapBytes(false), MapServerProtocol::Map, 3));
        log = std::make_unique<TrafficLog>(dir.path(), 1);
        events = std::make_unique<MapEventChannel>(*log, [this] { return &session; });
        doc = std::make_unique<CLvEditDoc>(*context);
        doc->SetHostTransfer(true, false);
        ASSERT_TRUE(doc->OnOpenDocument(kName));
        // Index 1 is the object with id 2. Moving it well away from the rectangle leaves free
        // space between them, so each click position hits one known object or none.
        doc->GetObjects().GetAt(1)->rect = {200, 200, 300, 260};
        view = std::make_unique<CLvEditView>(*doc, *events);
        view->resize(400, 300);
        view->show();
        view->OnInitialUpdate();
        doc->SetGroupList("ADMIN Administrators\r\nNURSE Nurses\r\nDOCTR Doctors\r\n");
    }
    void TearDown() override
    {
        // The view was built on the document, so it goes first. The application pointer is cleared
        // only after both are gone, and before the app member it points to is destroyed.
        view.reset();
        doc.reset();
        SetMapSecurityApplication(nullptr);
        MapClientFixture::TearDown();
    }
    // Gives the live record in the document, not a copy, so tests use it both to prepare settings
    // and to read what a dialog stored.
    CMapSecuritySetting& Record() { return doc->GetSecurityRecords().at(0); }
    void RightClick(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view->canvas(), Qt::RightButton, modifiers, at);
    }
};

} // namespace

TEST_F(SecuritySetupMode, EnteringAsksTheHostForTheFilesAndShowsEveryObject)
{
    // NoAccess hides the object in normal use. Set-up mode must show it all the same, or nobody
    // could click it to change its security, and leaving the mode must hide it again.
    doc->GetObjects().GetAt(0)->SetAccess(NoAccess);
    view->security().SetSecuritySetupMode(true);
    EXPECT_TRUE(app.settingSecurity);
    // Held behind the outstanding event.
    EXPECT_EQ(events->HeldEvents(), QByteArrayList({"0000100137clinical/menu\r"}));
    EXPECT_TRUE(doc->GetObjects().GetAt(0)->IsVisible());
    view->security().SetSecuritySetupMode(false);
    EXPECT_FALSE(app.settingSecurity);
    EXPECT_FALSE(doc->GetObjects().GetAt(0)->IsVisible());
}

TEST_F(SecuritySetupMode, RightClickOnAnObjectEditsItsListsStartingFromTheMaps)
{
    // Without this the click would lead to the question whether to set up map security, not to the
    // object dialog.
    Record().SetEnabled(1);
    Record().SetList(FullAccessList, {"NURSE"});
    view->security().SetSecuritySetupMode(true);
    QString shownId, shownDescription, shownFull;
    const bool shown = AnswerModalDialog<CObjSecurityDlg>(
        [&](CObjSecurityDlg& dialog) {
            shownId = Control<QLabel>(dialog, 1367)->text();
            shownDescription = Control<QLabel>(dialog, 1366)->text();
            shownFull = Lines(dialog, 1352).join(',');
            Select(dialog, 1344, QStringLiteral("DOCTR Doctors"));
            Click(dialog, 1359);
            // The strings are copied out before this, because the dialog is only there to be read
            // while it is open.
            dialog.accept();
        },
        [&] { RightClick({250, 230}); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shownId, QStringLiteral("2"));
    EXPECT_EQ(shownDescription, QStringLiteral("Object Description: desc"));
    EXPECT_EQ(shownFull, QStringLiteral("NURSE Nurses"));
    // Object 2 had no list of its own, so NURSE came from the map; accepting writes it into the
    // object's entry together with the new DOCTR. Object 1 was not edited and stays empty.
    EXPECT_EQ(List(*Record().FindObject(2), FullAccessList), QByteArrayList({"NURSE"}));
    EXPECT_EQ(List(*Record().FindObject(2), ReadOnlyList), QByteArrayList({"DOCTR"}));
    EXPECT_TRUE(List(*Record().FindObject(1), FullAccessList).isEmpty());
}

TEST_F(SecuritySetupMode, RightClickBesideTheObjectsEditsTheMap)
{
    view->security().SetSecuritySetupMode(true);
    const bool shown = AnswerModalDialog<CMapSecurityDlg>(
        [&](CMapSecurityDlg& dialog) {
            Control<QCheckBox>(dialog, 1363)->setChecked(true);
            Select(dialog, 1378, QStringLiteral("ADMIN Administrators"));
            Click(dialog, 1366);
            dialog.accept();
        },
        [&] { RightClick({350, 120}); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(Record().GetEnabled(), 1);
    EXPECT_EQ(List(Record(), SetSecurityList), QByteArrayList({"ADMIN"}));
}

// Record() is left without security enabled, so a click on the object first asks a question. Yes
// leads to the map dialog, not the object's; rejecting it ends the test without settings to check.
TEST_F(SecuritySetupMode, ObjectOnAMapWithoutSecurityOffersTheMapDialog)
{
    view->security().SetSecuritySetupMode(true);
    MessageBox::setResponder([this](const MessageBox::Request& r) {
        messages.append(r.text);
        return int(MessageBox::IdYes);
    });
    const bool shown = AnswerModalDialog<CMapSecurityDlg>([](CMapSecurityDlg& dialog) { dialog.reject(); },
                                                          [&] { RightClick({250, 230}); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(messages, QStringList({QStringLiteral("Map Security is not enabled on this map. Setup now?")}));
}

TEST_F(SecuritySetupMode, ExemptObjectCannotBeSetUpAndClicksOutsideSetUpGoOn)
{
    doc->GetObjects().GetAt(0)->securityexempt = 1;
    // The same click is made before and during set-up mode, so the mode alone accounts for the
    // message. The point is on the left side, x = 10, halfway between y = 20 and y = 70.
    RightClick({10, 45}); // on its edge
    EXPECT_TRUE(messages.isEmpty());
    view->security().SetSecuritySetupMode(true);
    RightClick({10, 45}); // on its edge
    EXPECT_EQ(messages, QStringList({QStringLiteral("Security cannot be setup on this object")}));
}

TEST_F(SecuritySetupMode, CtrlShiftRTogglesSetUpModeOnlyWithThePermission)
{
    view->setWindowTitle(QStringLiteral("Demo"));
    view->activateWindow();
    // Key handling can depend on the window being active, and activation is asynchronous, so the
    // test waits for it before the first key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const auto pressCtrlShiftR = [&] { QTest::keyClick(view->canvas(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier); };
    pressCtrlShiftR();
    EXPECT_FALSE(view->security().IsSecuritySetupMode()); // no permission yet
    // This answer grants the permission, and it is enough although the application's
    // IsMapSecurityAllowed still returns false.
    doc->AnswerSecurityQuery({}, "1\n");
    pressCtrlShiftR();
    EXPECT_TRUE(view->security().IsSecuritySetupMode());
    // The marker is added to the title the window already had, and leaving the mode must restore
    // exactly that title.
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Demo ***SETTING SECURITY***"));
    pressCtrlShiftR();
    EXPECT_FALSE(view->security().IsSecuritySetupMode());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Demo"));
}
