/*
 * Opens property dialogs the way a user does, by double click, right button, Enter, menu command
 * or drawing a new object, and checks the document, the selection and the undo steps afterwards.
 * The calls that open a dialog do not return until it is closed, so a test first creates a
 * ModalAnswerOf object, which waits for the dialog on a timer and then works it. Answers can be
 * nested when one dialog opens another. The fixture supplies a window with one text area, id 1,
 * and an unmodified document. Many tests click the empty spot (500, 400) first to clear the
 * selection.
 */
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ControlIds.h"
#include "EditController.h"
#include "EditView.h"
#include "EditorServerLink.h"
#include "EditorWindow.h"
#include "ChooseMapDlg.h"
#include "ColorComboBox.h"
#include "ItemTextDialog.h"
#include "LvButton.h"
#include "LvEditCtrl.h"
#include "LvImage.h"
#include "LvLine.h"
#include "LvMap.h"
#include "LvText.h"
#include "MessageBox.h"
#include "PropertyDialog.h"
#include "UndoStack.h"

namespace {

// Works the modal dialog of the class that the editor opens, once it is up.
template <class Dialog> class ModalAnswerOf
{
public:
    // The timer starts on construction but fires only once an event loop runs, normally that of
    // the dialog itself. The object must therefore be created before the call that opens the
    // dialog. It must also still exist when the timer fires, because the callback holds this.
    explicit ModalAnswerOf(std::function<void(Dialog&)> act) : m_act(std::move(act))
    {
        QTimer::singleShot(0, [this] { Poll(); });
    }
    // Stays empty when no dialog of the class turned up, so comparing the title also proves that
    // the dialog was opened.
    QString title;

private:
    void Poll()
    {
        Dialog* dialog = nullptr;
        // The search covers visible top-level windows of the class or one derived from it, and the
        // last match wins. With a second dialog on top of the first, a more specific class tells
        // them apart.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible())
                dialog = d;
        if (!dialog) {
            // Tries again at intervals of 10 ms. After 500 tries, about five seconds, it gives up
            // without calling the action and leaves the title empty.
            if (++m_tries < 500)
                QTimer::singleShot(10, [this] { Poll(); });
            return;
        }
        title = dialog->windowTitle();
        m_act(*dialog);
        // a failed step must not leave the editor waiting
        if (dialog->isVisible())
            dialog->reject();
    }
    std::function<void(Dialog&)> m_act;
    int m_tries = 0;
};
using ModalAnswer = ModalAnswerOf<PropertyDialog>;

class EditorProperties : public ::testing::Test
{
protected:
    // Declared before the window, which is built from it and is destroyed first.
    EditorServerLink nowhere{"127.0.0.2", 1, "ABC", 500};
    EditorWindow window{nowhere, true};
    QStringList messages;

    void SetUp() override
    {
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            messages << r.text;
            return int(MessageBox::IdOk);
        });
        auto text = std::make_unique<CLvText>();
        text->rect = {40, 30, 200, 60};
        text->text = "Title";
        text->hastext = 1;
        // As the first object of the map it gets id 1, which the tests use to find it again after
        // an undo.
        window.Document().AddObject(std::move(text), nullptr);
        // Adding the text area marks the map as modified. The flag is cleared so that a test can
        // tell whether its own action changed something.
        window.Document().SetModifiedFlag(false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // A click at a map point on the view's viewport.
    void Click(QPoint at)
    {
        // Tests speak in map coordinates; MapToClient turns them into viewport pixels.
        QTest::mouseClick(window.View()->viewport(), Qt::LeftButton, {}, window.View()->MapToClient(at));
    }
    // The first click selects, the second one is the double click.
    void DoubleClick(QPoint at)
    {
        Click(at);
        QTest::mouseDClick(window.View()->viewport(), Qt::LeftButton, {}, window.View()->MapToClient(at));
    }
    // A drag on the viewport between two map points.
    void Drag(QPoint from, QPoint to)
    {
        QWidget* viewport = window.View()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, window.View()->MapToClient(from));
        // Two moves, one to the middle and one to the end, give the view a drag in progress before
        // the button is released.
        QTest::mouseMove(viewport, window.View()->MapToClient((from + to) / 2));
        QTest::mouseMove(viewport, window.View()->MapToClient(to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, window.View()->MapToClient(to));
    }
    CLvObject* AddLine()
    {
        auto line = std::make_unique<CLvLine>();
        // The line is horizontal, so its rectangle has no height and a click must hit y = 300 or
        // close to it.
        line->rect = {300, 300, 400, 300};
        CLvObject* raw = line.get();
        window.Document().AddObject(std::move(line), nullptr);
        window.Document().SetModifiedFlag(false);
        return raw;
    }
    QAction* Action(const QString& text)
    {
        // The text must match in full, including the "&" of the mnemonic and the dots. The first
        // match is returned.
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }
};

} // namespace

TEST_F(EditorProperties, DoubleClickOpensTheObjectsDialogAndOkIsOneUndoStep)
{
    // The pointer is used until the undo below; after that the object is looked up by id again.
    CLvObject* text = window.Document().FindObject(1);
    ASSERT_NE(text, nullptr);
    ModalAnswer answer([](PropertyDialog& d) {
        auto* y = d.ControlAs<QLineEdit>(ControlId::Y);
        ASSERT_NE(y, nullptr);
        y->setText(QStringLiteral("100"));
        d.ControlAs<QPushButton>(ControlId::Ok)->click();
    });
    // The point lies on the left edge of the text area, halfway between top 30 and bottom 60.
    DoubleClick(QPoint(40, 45));
    EXPECT_EQ(answer.title, "Rectangle Properties");
    // Changing Y from 30 to 100 moves the object and keeps its height: the bottom goes from 60 to
    // 130.
    EXPECT_EQ(text->rect, (MapRect{40, 100, 200, 130}));
    EXPECT_TRUE(window.Document().IsModified());
    EXPECT_TRUE(window.windowTitle().contains('*'));
    window.Undo();
    EXPECT_EQ(window.Document().FindObject(1)->rect, (MapRect{40, 30, 200, 60}));
}

TEST_F(EditorProperties, CancelledDialogLeavesTheMap)
{
    ModalAnswer answer([](PropertyDialog& d) {
        ASSERT_NE(d.ControlAs<QLineEdit>(ControlId::X), nullptr);
        d.ControlAs<QLineEdit>(ControlId::X)->setText(QStringLiteral("5"));
        d.ControlAs<QPushButton>(ControlId::Cancel)->click();
    });
    DoubleClick(QPoint(40, 45));
    EXPECT_EQ(answer.title, "Rectangle Properties");
    EXPECT_EQ(window.Document().FindObject(1)->rect, (MapRect{40, 30, 200, 60}));
    EXPECT_FALSE(window.Document().IsModified());
}

TEST_F(EditorProperties, CancelPutsBackWhatTheDialogStoredAtOnce)
{
    // each way a property dialog stores a text before OK
    const struct
    {
        const char* what;
        std::function<void(PropertyDialog&)> store;
    } cases[] = {
        {"Help Text button",
         [](PropertyDialog& d) {
             // The inner answer looks for ItemTextDialog, since the outer property dialog is still
             // visible and would match the general class. It has to exist before the click on the
             // next line, which blocks until the inner dialog is closed.
             ModalAnswerOf<ItemTextDialog> inner([](ItemTextDialog& t) {
                 t.findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("Ward title"));
                 t.ControlAs<QPushButton>(ControlId::Ok)->click();
             });
             d.ControlAs<QPushButton>(ControlId::HelpTextButton)->click();
         }},
        {"Description button",
         [](PropertyDialog& d) {
             ModalAnswerOf<ItemTextDialog> inner([](ItemTextDialog& t) {
                 t.findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("The ward's title"));
                 t.ControlAs<QPushButton>(ControlId::Ok)->click();
             });
             d.ControlAs<QPushButton>(ControlId::DescriptionButton)->click();
         }},
        {"text field",
         [](PropertyDialog& d) {
             auto* field = d.ControlAs<QPlainTextEdit>(ControlId::ItemText);
             // Keys reach the field only when its window is active and the field has the focus.
             // Moving the focus to X afterwards makes the dialog store the text, as leaving the
             // field does for a user.
             d.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
             field->setFocus();
             field->selectAll();
             QTest::keyClicks(field, QStringLiteral("Lab results"));
             d.ControlAs<QLineEdit>(ControlId::X)->setFocus();
             QCoreApplication::processEvents();
         }},
    };
    CLvObject* text = window.Document().FindObject(1);
    for (const auto& c : cases) {
        QByteArray helpWhileOpen, descriptionWhileOpen;
        Click(QPoint(500, 400)); // nothing selected: the click that selects records no step
        ModalAnswer answer([&](PropertyDialog& d) {
            c.store(d);
            // Read between the storing and Cancel. Without this the test would also pass if the
            // dialog stored nothing at all.
            helpWhileOpen = text->GetHelpText();
            descriptionWhileOpen = text->description;
            d.ControlAs<QPushButton>(ControlId::Cancel)->click();
        });
        DoubleClick(QPoint(40, 45));
        EXPECT_EQ(answer.title, "Rectangle Properties") << c.what;
        // The three ways fill different fields, so it is enough that one of the two is no longer
        // empty.
        EXPECT_FALSE(helpWhileOpen.isEmpty() && descriptionWhileOpen.isEmpty()) << c.what << ": stored at once";
        EXPECT_EQ(text->GetHelpText(), "") << c.what;
        EXPECT_EQ(text->description, "") << c.what;
        EXPECT_FALSE(window.Document().IsModified()) << c.what;
        EXPECT_FALSE(window.windowTitle().contains('*')) << c.what;
        // The undo command stays disabled, so the cancelled dialog leaves no empty step behind.
        EXPECT_FALSE(window.Command(42891)->isEnabled()) << c.what << ": nothing to undo";
    }
}

TEST_F(EditorProperties, AnUntouchedOkKeepsImageResolutionsAndNamesTheImagesOnce)
{
    auto image = std::make_unique<CLvImage>();
    image->rect = {300, 100, 400, 160};
    image->usehighres = 1;
    // The stored name already carries the folder prefix. OK must remove it, or it would be there
    // twice once a request adds it again.
    image->imagename = "1024/logo.bmp";
    image->origresX = 1600;
    image->origresY = 1200;
    CLvImage* imageRaw = image.get();
    window.Document().AddObject(std::move(image), nullptr);
    auto button = std::make_unique<CLvButton>();
    button->rect = {300, 200, 380, 230};
    button->caption = "Save";
    button->usehighres = 1;
    // The doubled prefix shows that all leading copies are removed, not just one.
    button->imageFiles[kStateUp] = "1024/1024/up.bmp";
    button->originalres[kStateUp] = QPoint(1600, 1200);
    CLvButton* buttonRaw = button.get();
    window.Document().AddObject(std::move(button), nullptr);
    window.View()->UpdateScrollSizes();
    // The points are the middle of the image, (350, 130), and the middle of the button, (340,
    // 215).
    for (QPoint at : {QPoint(350, 130), QPoint(340, 215)}) {
        Click(QPoint(500, 400));
        ModalAnswer answer([](PropertyDialog& d) { d.ControlAs<QPushButton>(ControlId::Ok)->click(); });
        DoubleClick(at);
        EXPECT_FALSE(answer.title.isEmpty()) << at.x() << "," << at.y();
    }
    EXPECT_EQ(imageRaw->imagename, "logo.bmp") << "the requests on large screens add 1024/";
    // The picture's original size must survive an OK in which no field was touched.
    EXPECT_EQ(QPoint(imageRaw->origresX, imageRaw->origresY), QPoint(1600, 1200));
    EXPECT_EQ(buttonRaw->imageFiles[kStateUp], "up.bmp");
    EXPECT_EQ(buttonRaw->originalres[kStateUp], QPoint(1600, 1200));
}

TEST_F(EditorProperties, ASelectedLineShowsAndDragsByItsThreeHandles)
{
    CLvObject* line = AddLine(); // (300, 300) to (400, 300), weight 1
    // The window is enlarged so that the line at y = 300 and its handles lie inside the visible
    // viewport, which is then grabbed as an image. The resize takes effect in the event loop.
    window.resize(800, 700);
    QCoreApplication::processEvents();
    window.View()->UpdateScrollSizes();
    Click(QPoint(350, 300));
    ASSERT_EQ(window.Controller().Selection(), std::vector<CLvObject*>{line});
    const QImage shot = window.View()->viewport()->grab().toImage();
    // Converts a map point to a pixel of the grabbed image and drops the alpha byte before
    // comparing.
    auto pixel = [&](QPoint at) { return shot.pixel(window.View()->MapToClient(at)) & 0xFFFFFF; };
    const QRgb blue = qRgb(0, 0, 255) & 0xFFFFFF;
    // six-pixel squares round the ends and the middle, filled blue (dominant)
    for (QPoint inside : {QPoint(301, 301), QPoint(401, 301), QPoint(351, 301), QPoint(298, 298)})
        EXPECT_EQ(pixel(inside), blue) << inside.x() << "," << inside.y();
    // no rectangle handles
    for (QPoint outside : {QPoint(296, 296), QPoint(404, 304), QPoint(296, 304)})
        EXPECT_NE(pixel(outside), blue) << outside.x() << "," << outside.y();

    // the first end alone, then the whole line by its middle
    const MapRect textBefore = window.Document().FindObject(1)->rect;
    Drag(QPoint(300, 300), QPoint(320, 340));
    const MapRect text = window.Document().FindObject(1)->rect;
    // The drag may make the map renormalise, which shifts all objects. The text area was not
    // dragged, so its displacement is exactly that shift, and it is added to the expected line:
    // (320, 340) for the dragged end and (400, 300) for the other.
    const QPoint shift(text.left - textBefore.left, text.top - textBefore.top);
    EXPECT_EQ(line->rect, (MapRect{320 + shift.x(), 340 + shift.y(), 400 + shift.x(), 300 + shift.y()}));
    const MapRect before = line->rect;
    // Computed from the current rectangle, because the first drag and the shift have moved the
    // middle away from (350, 300).
    const QPoint middle((before.left + before.right) / 2, (before.top + before.bottom) / 2);
    Drag(middle, middle + QPoint(10, 20));
    const MapRect after = line->rect;
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_EQ(after.Height(), before.Height());
    const MapRect textAfter = window.Document().FindObject(1)->rect;
    // Measured relative to the text area, so a further shift of the whole map cancels out and the
    // drag of (10, 20) remains.
    EXPECT_EQ(after.left - textAfter.left, before.left - text.left + 10);
    EXPECT_EQ(after.top - textAfter.top, before.top - text.top + 20);
}

TEST_F(EditorProperties, PropertiesWithNothingSelectedOpensTheMapDialog)
{
    window.Document().Header().view.description = "Menu";
    window.Document().Header().appcode = "CLIN";
    ModalAnswer answer([](PropertyDialog& d) {
        d.ControlAs<QLineEdit>(ControlId::CustCode)->setText(QStringLiteral("ACME"));
        d.ControlAs<QPushButton>(ControlId::Ok)->click();
    });
    QAction* properties = Action(QStringLiteral("&Properties ..."));
    ASSERT_NE(properties, nullptr);
    // Returns after the dialog has been closed by the answer, so the checks below already see the
    // stored values.
    properties->trigger();
    EXPECT_EQ(answer.title, "Map Properties");
    EXPECT_EQ(window.Document().Header().custcode, "ACME");
    EXPECT_TRUE(window.Document().IsModified());
}

TEST_F(EditorProperties, HelpTextCommandEditsTheSelectedObject)
{
    Click(QPoint(40, 45));
    ModalAnswer answer([](PropertyDialog& d) {
        // The field is found by object name, which is the control's number written as text.
        auto* edit = d.findChild<QPlainTextEdit*>(QString::number(ControlId::ItemText));
        ASSERT_NE(edit, nullptr);
        edit->setPlainText(QStringLiteral("Ward title"));
        d.ControlAs<QPushButton>(ControlId::Ok)->click();
    });
    QAction* help = Action(QStringLiteral("&Help Text ..."));
    ASSERT_NE(help, nullptr);
    help->trigger();
    EXPECT_EQ(answer.title, "Item Help Text");
    EXPECT_EQ(window.Document().FindObject(1)->GetHelpText(), "Ward title");
    EXPECT_TRUE(window.Document().IsModified());
}

TEST_F(EditorProperties, DescriptionCommandStartsFromTheDescriptionTheMapShows)
{
    auto button = std::make_unique<CLvButton>();
    button->rect = {300, 200, 380, 230};
    button->caption = "&Print";
    window.Document().AddObject(std::move(button), nullptr);
    // The first and third row use the same object. The description is set again on each pass, so
    // the order of the rows does not matter.
    const struct
    {
        QPoint at;
        QByteArray description, shown;
    } cases[] = {
        {QPoint(40, 45), "", "Title"},              // a text area's text
        {QPoint(340, 215), "", "Print"},            // a button's caption without mnemonics
        {QPoint(40, 45), "Ward name", "Ward name"}, // one entered wins
    };
    QAction* describe = Action(QStringLiteral("&Description ..."));
    ASSERT_NE(describe, nullptr);
    for (const auto& c : cases) {
        // Clearing the selection first makes the next click select exactly one object, which the
        // command then works on.
        Click(QPoint(500, 400));
        Click(c.at);
        ASSERT_EQ(window.Controller().Selection().size(), 1u);
        window.Controller().Selection().front()->description = c.description;
        QString shown;
        // The text is read while the dialog is open, and Cancel leaves the object's description as
        // the test set it.
        ModalAnswerOf<ItemTextDialog> answer([&](ItemTextDialog& d) {
            shown = d.findChild<QPlainTextEdit*>()->toPlainText();
            d.ControlAs<QPushButton>(ControlId::Cancel)->click();
        });
        describe->trigger();
        EXPECT_EQ(answer.title, "Item Description");
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    }
}

TEST_F(EditorProperties, TheClosedColourComboShowsTheChosenColoursSwatch)
{
    CLvObject* line = AddLine();
    line->color = MakeColorRef(255, 0, 0);
    line->bordercolor = -1; // "Custom"
    window.resize(800, 700);
    QCoreApplication::processEvents();
    QImage closed;
    QString text;
    ModalAnswer answer([&](PropertyDialog& d) {
        auto* combo = d.findChild<CColorCBox*>();
        ASSERT_NE(combo, nullptr);
        text = combo->currentText();
        // The combo box is drawn into an image while its list is closed, so the picture shows the
        // field itself and not the entries of the list.
        closed = combo->grab().toImage();
        d.ControlAs<QPushButton>(ControlId::Cancel)->click();
    });
    DoubleClick(QPoint(350, 300));
    EXPECT_EQ(answer.title, "Line Properties");
    EXPECT_EQ(text, "Custom");
    ASSERT_FALSE(closed.isNull());
    // The swatch lies at the left, so the red pixels in the left third are counted, each adding
    // one to the sum. More than 20 are required, so a few stray pixels are not taken for a swatch.
    int red = 0;
    for (int y = 0; y < closed.height(); ++y)
        for (int x = 0; x < closed.width() / 3; ++x)
            red += (closed.pixel(x, y) & 0xFFFFFF) == (qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_GT(red, 20) << "a red swatch before the name";
}

TEST_F(EditorProperties, RightButtonAndEnterOpenTheSelectedObjectNotTheOneUnderThePointer)
{
    CLvObject* line = AddLine();
    for (const char* way : {"right button", "enter"}) {
        Click(QPoint(40, 45)); // the text area alone
        ModalAnswer answer([](PropertyDialog& d) { d.ControlAs<QPushButton>(ControlId::Cancel)->click(); });
        // Enter goes to the view itself. The right click goes to the viewport at a point on the
        // line, although the text area is selected, and the title must still be that of the text
        // area.
        if (std::string(way) == "enter")
            QTest::keyClick(window.View(), Qt::Key_Return);
        else
            QTest::mouseClick(window.View()->viewport(), Qt::RightButton, {},
                              window.View()->MapToClient(QPoint(350, 300)));
        EXPECT_EQ(answer.title, "Rectangle Properties") << way;
        ASSERT_EQ(window.Controller().Selection().size(), 1u) << way;
        EXPECT_NE(window.Controller().Selection().front(), line) << way;
    }
}

TEST_F(EditorProperties, NewTextAreasAndImagesOpenTheirDialogs)
{
    const struct
    {
        int tool;
        const char* title;
        bool focusOnText;
    } cases[] = {{42775, "Rectangle Properties", true}, {42780, "Image Properties", false}};
    for (const auto& c : cases) {
        // New objects are appended, so the old count is also the index of the object that the drag
        // creates.
        const int before = window.Document().Objects().GetCount();
        ASSERT_TRUE(window.Controller().SetTool(c.tool));
        bool focusOnText = false;
        CLvObject* selected = nullptr;
        ModalAnswer answer([&](PropertyDialog& d) {
            // the dialog's focus request: the text field in mode 2
            focusOnText = d.focusRequest == ControlId::ItemText;
            selected = window.Controller().Dominant();
            d.ControlAs<QLineEdit>(ControlId::Y)->setText(QStringLiteral("250"));
            d.ControlAs<QPushButton>(ControlId::Ok)->click();
        });
        // Drawing with the chosen tool creates the object, and the release opens its dialog. The
        // answer must therefore be waiting before the drag starts.
        Drag(QPoint(500, 400), QPoint(600, 450));
        EXPECT_EQ(answer.title, c.title) << c.tool;
        ASSERT_EQ(window.Document().Objects().GetCount(), before + 1) << c.tool;
        CLvObject* created = window.Document().Objects().GetAt(before);
        EXPECT_EQ(selected, created) << c.tool;
        EXPECT_EQ(focusOnText, c.focusOnText) << c.tool;
        EXPECT_EQ(created->rect.Normalized().top, 250) << c.tool;
        // the dialog's edit belongs to the "add" step
        EXPECT_EQ(window.Controller().Selection(), std::vector<CLvObject*>{created});
        // A single undo must remove the object altogether. If the dialog recorded a step of its
        // own, the object would still be there with its old top.
        window.Undo();
        EXPECT_EQ(window.Document().Objects().GetCount(), before) << c.tool;
    }
}

TEST_F(EditorProperties, CopyPropertiesCommandIsOneUndoStep)
{
    auto other = std::make_unique<CLvText>();
    other->rect = {40, 100, 200, 130};
    other->helptext = "Beds";
    other->weight = 4;
    window.Document().AddObject(std::move(other), nullptr);
    window.Document().SetModifiedFlag(false);
    Click(QPoint(40, 45));
    // The control click adds the second text area at its left edge. It is the last one selected
    // and its values are the ones copied, so the first area receives "Beds" and the weight 4.
    QTest::mouseClick(window.View()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      window.View()->MapToClient(QPoint(40, 115)));
    ASSERT_EQ(window.Controller().Selection().size(), 2u);
    QAction* copy = window.Command(42949);
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    CLvObject* title = window.Document().FindObject(1);
    EXPECT_EQ(title->GetHelpText(), "Beds");
    EXPECT_EQ(title->weight, 4);
    // The place is not among the copied properties: the rectangle stays where it was.
    EXPECT_EQ(title->rect, (MapRect{40, 30, 200, 60}));
    EXPECT_TRUE(window.Document().IsModified());
    window.Undo();
    EXPECT_EQ(window.Document().FindObject(1)->GetHelpText(), "");
}

TEST_F(EditorProperties, MapControlBrowseTakesTheNameFromTheMapChooser)
{
    auto map = std::make_unique<CLvMap>();
    map->rect = {300, 300, 400, 380};
    window.Document().AddObject(std::move(map), nullptr);
    Click(QPoint(350, 340));
    ASSERT_EQ(window.Controller().Selection().size(), 1u);
    QString chooserTitle;
    ModalAnswer answer([&](PropertyDialog& d) {
        auto* autoLoad = d.ControlAs<QAbstractButton>(ControlId::AutoLoad);
        EXPECT_FALSE(d.Control(ControlId::Browse)->isEnabled());
        // Browse is tied to the AutoLoad option, which is off in a new map control. Without this
        // click the button below would stay disabled.
        autoLoad->click();
        EXPECT_TRUE(d.Control(ControlId::Browse)->isEnabled());
        // the editor's own chooser: no server here, so a typed name
        ModalAnswerOf<CChooseMapDlg> chooser([&](CChooseMapDlg& c) {
            chooserTitle = c.windowTitle();
            auto* name = c.findChild<QLineEdit*>(QString::number(CChooseMapDlg::IdName));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("lab/menu"));
            c.findChild<QPushButton*>(QString::number(CChooseMapDlg::IdOk))->click();
        });
        d.ControlAs<QPushButton>(ControlId::Browse)->click();
        EXPECT_EQ(d.ControlAs<QLineEdit>(ControlId::MapName)->text(), "lab/menu");
        d.ControlAs<QPushButton>(ControlId::Ok)->click();
    });
    Action(QStringLiteral("&Properties ..."))->trigger();
    EXPECT_EQ(answer.title, "Map Control Properties");
    EXPECT_EQ(chooserTitle, "Open Map");
    // The failed connection is reported through the responder and recorded, and the chooser still
    // accepts a typed name.
    EXPECT_TRUE(messages.contains(QStringLiteral("Can't connect to map server")));
    // The map control was added after the text area and so has index 1.
    auto* shown = dynamic_cast<CLvMap*>(window.Document().Objects().GetAt(1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->mapname, "lab/menu");
    EXPECT_EQ(shown->autoload, 1);
}

TEST_F(EditorProperties, CustomColoursComeFromTheSystemColourDialog)
{
    // Three different channels reveal a mix-up. A ColorRef keeps red in the lowest byte, so red
    // EF, green CD and blue AB give 0x00ABCDEF.
    const QColor picked(0xEF, 0xCD, 0xAB);
    const struct
    {
        const char* what;
        QPoint at; // nothing there: the map itself
        int combo;
        // A function and not a value, because the colour has to be read after the dialog has
        // stored it.
        std::function<ColorRef()> stored;
    } cases[] = {
        {"map background", QPoint(500, 400), ControlId::MapBackground,
         [this] { return window.Document().Header().view.backgroundColor; }},
        {"text area background", QPoint(40, 45), ControlId::BgColor,
         [this] { return static_cast<CLvText*>(window.Document().FindObject(1))->bgcolor; }},
    };
    window.Document().Header().view.description = "Menu";
    window.Document().Header().appcode = "CLIN";
    for (const auto& c : cases) {
        Click(QPoint(500, 400));
        Click(c.at);
        QString colourTitle;
        ModalAnswer answer([&](PropertyDialog& d) {
            auto* combo = d.ControlAs<CColorCBox>(c.combo);
            ASSERT_NE(combo, nullptr) << c.what;
            ModalAnswerOf<QColorDialog> colour([&](QColorDialog& chooser) {
                colourTitle = chooser.windowTitle();
                chooser.setCurrentColor(picked);
                chooser.accept();
            });
            // Setting the index alone does not emit activated, the signal of a user's choice, so
            // it is sent by hand. The colour answer above must exist by then.
            combo->setCurrentIndex(combo->CustomIndex());
            emit combo->activated(combo->CustomIndex());
            d.ControlAs<QPushButton>(ControlId::Ok)->click();
        });
        Action(QStringLiteral("&Properties ..."))->trigger();
        EXPECT_FALSE(answer.title.isEmpty()) << c.what;
        EXPECT_FALSE(colourTitle.isEmpty()) << c.what << ": the colour dialog opened";
        EXPECT_EQ(c.stored(), 0x00ABCDEFu) << c.what;
    }
}

TEST_F(EditorProperties, FontButtonsOpenTheSystemFontDialogAndItsCancelKeepsTheFont)
{
    auto edit = std::make_unique<CLvEditCtrl>();
    edit->rect = {300, 300, 400, 330};
    // Set directly on the field, so that its Font button is enabled when the dialog opens.
    edit->richedit = 1; // the font is a rich edit field's
    CLvObject* editRaw = edit.get();
    window.Document().AddObject(std::move(edit), nullptr);
    window.Document().SetModifiedFlag(false);
    window.View()->UpdateScrollSizes();
    const struct
    {
        const char* what;
        QPoint at; // nothing there: the map itself
        std::function<LogFont()> font;
        bool fixedPitchOnly;
    } cases[] = {
        {"map font", QPoint(500, 400), [this] { return window.Document().Header().mapFont; }, false},
        {"edit field font", QPoint(350, 315), [editRaw] { return editRaw->logFont; }, true},
    };
    for (const auto& c : cases) {
        // A copy of the font from before the dialog, to compare with the stored one after both
        // cancels.
        const LogFont before = c.font();
        Click(QPoint(500, 400));
        Click(c.at);
        bool shown = false;
        bool fixedPitchOnly = false;
        ModalAnswer answer([&](PropertyDialog& d) {
            ModalAnswerOf<QFontDialog> font([&](QFontDialog& chooser) {
                shown = true;
                // The edit field asks for fonts of fixed width and the map does not; the option is
                // read from the open chooser.
                fixedPitchOnly = chooser.testOption(QFontDialog::MonospacedFonts);
                chooser.reject();
            });
            d.ControlAs<QPushButton>(ControlId::Font)->click();
            // The font dialog has been rejected by now and the property dialog is cancelled too,
            // so neither the font nor the modified flag may change.
            d.ControlAs<QPushButton>(ControlId::Cancel)->click();
        });
        Action(QStringLiteral("&Properties ..."))->trigger();
        EXPECT_FALSE(answer.title.isEmpty()) << c.what;
        EXPECT_TRUE(shown) << c.what << ": the font dialog opened";
        EXPECT_EQ(fixedPitchOnly, c.fixedPitchOnly) << c.what;
        EXPECT_EQ(c.font(), before) << c.what;
        EXPECT_FALSE(window.Document().IsModified()) << c.what;
    }
}
