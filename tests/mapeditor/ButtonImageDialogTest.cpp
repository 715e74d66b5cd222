/*
 * Drives the property dialogs of button and image objects like a user would and checks what
 * reaches the object. A test queues lambdas in steps and then calls Edit, which opens the dialog
 * and lets the steps act on it, so the queue has to be filled first. Edit returns true when OK was
 * accepted; after a refused OK or a Cancel it returns false and the object should keep its old
 * values. Prompts shown on the way collect in messages.
 */
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QTabBar>

#include "ControlIds.h"
#include "DialogDriver.h"
#include "LvButton.h"
#include "LvImage.h"
#include "ObjectProperties.h"

using namespace ControlId;

namespace {

// One value typed into one field. Edit is expected to return true exactly when prompt is empty, so
// the same row gives both the result and the message to compare.
struct RangeCase
{
    int field;
    const char* text;
    const char* prompt; // empty: accepted
};

// Encodes a plain red picture in memory, so no image file is needed. The dropper tests count on
// the colour: a pick from it has to give 255, 0, 0.
QByteArray PngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Edits a button with known geometry and caption, and stands in for the image source: the callback
// notes each requested name in fetched and can deliver just up.png.
class ButtonDialog : public DialogDriver
{
protected:
    CLvButton button;
    QByteArrayList fetched;

    void SetUp() override
    {
        DialogDriver::SetUp();
        button.ID = 4;
        button.rect = {10, 10, 110, 40};
        button.caption = "&Save";
    }
    bool Edit(int mode = 0)
    {
        PropertyContext context = Context(&button);
        context.fetchImage = [this](const QByteArray& name, int, QByteArray* data) {
            fetched << name;
            // Returning false reports that the image could not be fetched, and data stays
            // untouched.
            if (name != "up.png")
                return false;
            *data = PngOf({30, 20});
            return true;
        };
        return EditObjectProperties(button, context, mode);
    }
};

class ImageDialog : public DialogDriver
{
protected:
    CLvImage image;
    void SetUp() override
    {
        DialogDriver::SetUp();
        image.rect = {0, 0, 40, 40};
    }
    bool Edit()
    {
        PropertyContext context = Context(&image);
        return EditObjectProperties(image, context, 0);
    }
};

} // namespace

// Tries values on both sides of a limit. X takes 10000 and refuses 10001, while the image dialog
// already refuses 10000; the smallest width here is 2, there 1.
TEST_F(ButtonDialog, RangesOfTheButtonDialog)
{
    const RangeCase cases[] = {
        {Id, "0", "Please enter an integer between 1 and 9999."},
        {Id, "10000", "Please enter an integer between 1 and 9999."},
        {X, "10000", ""},
        {X, "10001", "Please enter an integer between 0 and 10000."},
        {Width, "1", "Please enter an integer between 2 and 9999."},
        {TallHeight, "2", ""},
        {TransRed, "256", "Please enter an integer between 0 and 255."},
    };
    for (const RangeCase& c : cases) {
        messages.clear();
        steps.push_back([&](PropertyDialog& d) {
            Click(d, BitmapButton); // the colour fields are bitmap-button fields
            Click(d, Transparency);
            Type(d, c.field, QString::fromLatin1(c.text));
            Ok(d);
        });
        const bool accepted = Edit();
        EXPECT_EQ(accepted, *c.prompt == 0) << c.field << " " << c.text;
        EXPECT_EQ(messages.join('|'), QString::fromLatin1(c.prompt)) << c.field << " " << c.text;
        // An accepted case has written its values into the button, so geometry and kind are put
        // back; otherwise the next case would open on a button that is a bitmap button already.
        button.rect = {10, 10, 110, 40};
        button.look.bitmapbutton = 0;
    }
}

// With bitmapbutton unset, the caption and colour controls are open and everything about images is
// greyed out.
TEST_F(ButtonDialog, TextButtonEnablesCaptionControlsOnly)
{
    steps.push_back([](PropertyDialog& d) {
        for (int id : {Caption, ColorButton, TransparentButton})
            EXPECT_TRUE(Enabled(d, id)) << id;
        for (int id : {SourceServer, TabControl, ImageName, Browse, ControlId::Refresh, DeleteImage,
                       OriginalRes, Expand, Transparency, FillWith, UseHighRes})
            EXPECT_FALSE(Enabled(d, id)) << id;
        Cancel(d);
    });
    Edit();
}

TEST_F(ButtonDialog, DerivedStateDisablesItsImageSettings)
{
    // Only state 0 has a file. State 1 borrows its picture from there, so it has no image settings
    // of its own to change, while the same controls are enabled on the first page.
    button.look.bitmapbutton = 1;
    button.imageFiles[0] = "up.png";
    steps.push_back([](PropertyDialog& d) {
        EXPECT_TRUE(Enabled(d, DeleteImage));
        EXPECT_TRUE(Enabled(d, Transparency));
        qobject_cast<QTabBar*>(Find(d, TabControl))->setCurrentIndex(1); // "Down", derived from up
        for (int id :
             {DeleteImage, OriginalRes, Expand, ScaleLarger, Clip, ScaleSmaller, Transparency, FillWith})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_FALSE(Enabled(d, Caption));
        Cancel(d);
    });
    Edit();
    // Shows that the dialog asked the callback for the picture while it was open.
    EXPECT_TRUE(fetched.contains("up.png"));
}

TEST_F(ButtonDialog, PagesKeepWhatWasTypedAndUnlistedResolutions)
{
    button.look.bitmapbutton = 1;
    // This size is not in the combo box, so page 1 shows index -1. Neither visiting the page nor
    // choosing -1 may overwrite the stored value.
    button.originalres[1] = QPoint(1600, 1200);
    steps.push_back([](PropertyDialog& d) {
        Click(d, Transparency);
        Type(d, TransRed, "10");
        Type(d, TransGreen, "20");
        Type(d, TransBlue, "30");
        auto* tabs = qobject_cast<QTabBar*>(Find(d, TabControl));
        // Changing pages has to keep the three colour parts typed on page 0, which are read back
        // after the return to it.
        tabs->setCurrentIndex(1);
        EXPECT_EQ(qobject_cast<QComboBox*>(Find(d, OriginalRes))->currentIndex(), -1);
        Choose(d, OriginalRes, -1);
        tabs->setCurrentIndex(0);
        EXPECT_EQ(Text(d, TransGreen), "20");
        EXPECT_TRUE(Checked(d, Transparency));
        // Entry 2 is 1024 x 768 and goes to index 0 of originalres, because page 0 is showing
        // again.
        Choose(d, OriginalRes, 2);
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(button.look.transparent[0], 1);
    EXPECT_EQ(button.look.transcolor[0], MakeColorRef(10, 20, 30));
    EXPECT_EQ(button.originalres[0], QPoint(1024, 768));
    EXPECT_EQ(button.originalres[1], QPoint(1600, 1200));
}

// Follows a chain of dependent controls: Expand opens FillWith, and FillWith opens the fill
// colour. Expand also replaces ScaleLarger, which is why scalelarger ends at 0 without being
// clicked off.
TEST_F(ButtonDialog, FillWithNeedsExpand)
{
    button.look.bitmapbutton = 1;
    button.imageFiles[0] = "up.png";
    button.scalelarger[0] = 1;
    steps.push_back([](PropertyDialog& d) {
        EXPECT_TRUE(Checked(d, ScaleLarger));
        EXPECT_FALSE(Enabled(d, FillWith));
        Click(d, Expand);
        EXPECT_TRUE(Enabled(d, FillWith));
        EXPECT_FALSE(Enabled(d, FillRed));
        Click(d, FillWith);
        EXPECT_TRUE(Enabled(d, FillRed));
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(button.scalelarger[0], 0);
    EXPECT_EQ(button.look.filltransparency[0], 1);
}

TEST_F(ButtonDialog, CaptionSetsTheDescriptionWithoutMnemonicsUntilCancel)
{
    const QByteArray before = button.description;
    QByteArray whileOpen;
    steps.push_back([&](PropertyDialog& d) {
        Type(d, Caption, "&Print && Close");
        // Moving the focus out of the caption field makes the dialog derive the description. A
        // single & is dropped and && becomes one &, so "&Print && Close" turns into "Print &
        // Close".
        Find(d, X)->setFocus();
        // Read inside the step because the description changes on the button while the dialog is
        // open, and Cancel puts the old one back.
        whileOpen = button.description;
        Cancel(d);
    });
    EXPECT_FALSE(Edit());
    EXPECT_EQ(whileOpen, "Print & Close");
    EXPECT_EQ(button.description, before);
    EXPECT_EQ(button.caption, "&Save");
}

TEST_F(ButtonDialog, EmptyCaptionWithoutTextsIsRefusedAgainAndAgain)
{
    steps.push_back([](PropertyDialog& d) {
        Type(d, Caption, "");
        Ok(d);
    });
    // Runs after the refused OK: the empty caption is still in the field, so the user's input was
    // not replaced by the stored "&Save".
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Text(d, Caption), "");
        Cancel(d);
    });
    EXPECT_FALSE(Edit());
    EXPECT_EQ(messages, QStringList{"You must setup help text and/or the description for this object"});
    EXPECT_EQ(button.caption, "&Save");
}

TEST_F(ButtonDialog, OkStoresFlagsAndMakesTheOnlyDefaultButton)
{
    auto other = std::make_unique<CLvButton>();
    other->SetDefault(1);
    // Taken before the move, since the document's list owns the button afterwards. The pointer
    // lets the test see that the other button lost its default flag.
    CLvButton* otherRaw = other.get();
    document.Objects().AddTail(std::move(other));
    steps.push_back([](PropertyDialog& d) {
        Click(d, DefaultButton);
        Click(d, SendMouseOver);
        Click(d, Print);
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(button.look.defaultbutton, 1);
    EXPECT_EQ(otherRaw->look.defaultbutton, 0);
    EXPECT_EQ(button.sendmouseover, 1);
    EXPECT_EQ(button.helptextoption, 3);
    EXPECT_EQ(button.printoption, 1);
}

TEST_F(ButtonDialog, ModeOneFocusesTheId)
{
    QString focus;
    steps.push_back([&](PropertyDialog& d) {
        // Control ids serve as object names, so the focused field can be recognised by its number.
        // With no focus the name stays empty and the comparison fails cleanly.
        focus = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        Cancel(d);
    });
    Edit(1);
    EXPECT_EQ(focus, "41020");
}

TEST_F(ImageDialog, RangesOfTheImageDialog)
{
    const RangeCase cases[] = {
        {X, "10000", "Please enter an integer between 0 and 9999."},
        {Width, "1", ""},
        {Width, "0", "Please enter an integer between 1 and 9999."},
        {FillRed, "300", "Please enter an integer between 0 and 255."},
    };
    // Expanding with a fill is switched on beforehand, so that the FillRed case finds its colour
    // field in use.
    image.scalelarger = 0;
    image.fillonexpand = 1;
    for (const RangeCase& c : cases) {
        messages.clear();
        steps.push_back([&](PropertyDialog& d) {
            Type(d, c.field, QString::fromLatin1(c.text));
            Ok(d);
        });
        // Only the width of 1 is accepted and stored. The later rows are refused for the field
        // they type into, so the image needs no reset between cases.
        EXPECT_EQ(Edit(), *c.prompt == 0) << c.text;
        EXPECT_EQ(messages.join('|'), QString::fromLatin1(c.prompt)) << c.text;
    }
}

// Unlike the button dialog, this one shows the first entry for an unlisted size. OK must not take
// that entry as a choice: 1600 x 1200 stays until entry 1, 800 x 600, is really picked.
TEST_F(ImageDialog, UnlistedResolutionStaysUntilAnotherEntryIsChosen)
{
    image.origresX = 1600;
    image.origresY = 1200;
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Text(d, OriginalRes), "640  x 480");
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(QPoint(image.origresX, image.origresY), QPoint(1600, 1200));
    steps.push_back([](PropertyDialog& d) {
        Choose(d, OriginalRes, 1);
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(QPoint(image.origresX, image.origresY), QPoint(800, 600));
}

TEST_F(ImageDialog, ClickEventNeedsAHelpText)
{
    steps.push_back([](PropertyDialog& d) {
        Click(d, RightClick);
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) { Cancel(d); });
    EXPECT_FALSE(Edit());
    EXPECT_EQ(messages, QStringList{"You must setup help text and/or the description for this object"});
    // The refused OK stored nothing, so the click option is still 0 after the cancel.
    EXPECT_EQ(image.GetClickOption(), 0);
}

TEST_F(ImageDialog, OkStoresColoursAndOptions)
{
    steps.push_back([](PropertyDialog& d) {
        Click(d, Transparency);
        // Three different parts, so a mix-up of the colour channels would show in the stored
        // value.
        Type(d, TransRed, "1");
        Type(d, TransGreen, "2");
        Type(d, TransBlue, "3");
        Click(d, DelayLoad);
        Click(d, SourceSearchPath);
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(image.transparency, 1);
    EXPECT_EQ(image.transparentcolor, MakeColorRef(1, 2, 3));
    EXPECT_EQ(image.delayload, 1);
    EXPECT_EQ(image.resolutuionopt, 1);
}

TEST_F(ImageDialog, BrowseOnTheMapServerTakesTheChoosersImage)
{
    image.resolutuionopt = 0;
    QList<int> modes;
    // Built here instead of through Edit, because the context needs a chooser callback that Edit
    // does not set.
    PropertyContext context = Context(&image);
    const QList<QByteArray> answers{"", "wards/bed.png"};
    context.chooseOnServer = [&](int mode, QWidget*, QByteArray* name) {
        // The mode is added first, so size - 1 picks answers[0] for the first call and answers[1]
        // for the second. The list covers exactly the two Browse clicks below.
        modes << mode;
        *name = answers[modes.size() - 1];
        // The empty first answer returns false, which counts as a cancel and leaves the name field
        // as it was.
        return !name->isEmpty();
    };
    QStringList shown;
    steps.push_back([&](PropertyDialog& d) {
        Click(d, Browse); // cancelled in the chooser
        shown << Text(d, ImageName);
        Click(d, Browse);
        shown << Text(d, ImageName);
        Ok(d);
    });
    EXPECT_TRUE(EditObjectProperties(image, context, 0));
    EXPECT_EQ(modes, (QList<int>{5, 5}));
    EXPECT_EQ(shown, (QStringList{"", "wards/bed.png"}));
    EXPECT_EQ(image.imagename, "wards/bed.png");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ImageDialog, BrowseWithoutASourceSaysSo)
{
    image.resolutuionopt = -1;
    steps.push_back([](PropertyDialog& d) {
        Click(d, Browse);
        Cancel(d);
    });
    Edit();
    EXPECT_EQ(messages, QStringList{"Dont know where to browse!"});
}

namespace {

// Sends the move to the dialog itself, with the point of the other widget converted by way of
// global coordinates. sendEvent delivers at once, so the colour fields can be read on the next
// line.
void MoveTo(QWidget* dialog, QWidget* over, QPoint at)
{
    const QPoint global = over->mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, dialog->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dialog, &move);
}

// Presses at the dialog's corner rather than on the sample, so the colour that is kept comes from
// the move before it.
void LeftClickOn(QWidget* dialog)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), dialog->mapToGlobal(QPointF(1, 1)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog, &press);
}

} // namespace

TEST_F(ButtonDialog, DropperPicksFromThePreviewAndEscapeRestores)
{
    button.look.bitmapbutton = 1;
    button.imageFiles[0] = "up.png";
    button.look.transparent[0] = 1;
    button.look.transcolor[0] = MakeColorRef(1, 2, 3);
    bool openAfterEscape = false;
    bool closedBySecondEscape = false;
    // The results go into variables outside the step, since the dialog's visibility has to be
    // noted between the two calls of reject.
    steps.push_back([&](PropertyDialog& d) {
        Click(d, TransDropper);
        MoveTo(&d, Find(d, ButtonSample), QPoint(5, 5));
        EXPECT_EQ(Text(d, TransRed), "255"); // the red up image under the pointer
        EXPECT_EQ(Text(d, TransGreen), "0");
        MoveTo(&d, Find(d, TransDropper), QPoint(2, 2)); // over the dropper: the remembered colour
        EXPECT_EQ(Text(d, TransRed), "1");
        MoveTo(&d, Find(d, ButtonSample), QPoint(5, 5));
        d.reject(); // Escape ends the pick only
        openAfterEscape = d.isVisible();
        EXPECT_EQ(Text(d, TransRed), "1");
        EXPECT_EQ(Text(d, TransBlue), "3");
        d.reject();
        closedBySecondEscape = !d.isVisible();
    });
    EXPECT_FALSE(Edit());
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(closedBySecondEscape);
}

TEST_F(ButtonDialog, DropperClickKeepsThePickedColour)
{
    button.look.bitmapbutton = 1;
    button.imageFiles[0] = "up.png";
    button.look.transparent[0] = 1;
    steps.push_back([](PropertyDialog& d) {
        Click(d, TransDropper);
        MoveTo(&d, Find(d, ButtonSample), QPoint(3, 3));
        LeftClickOn(&d);
        MoveTo(&d, Find(d, ButtonSample), QPoint(200, 200)); // picking has ended
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(button.look.transcolor[0], MakeColorRef(255, 0, 0));
}
