#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ControlIds.h"
#include "EditView.h"
#include "EditorServerLink.h"
#include "EditorWindow.h"
#include "LvText.h"
#include "MessageBox.h"
#include "PropertyDialog.h"

namespace {

// Works the modal dialog that the editor opens, once it is up.
class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(PropertyDialog&)> act) : m_act(std::move(act))
    {
        QTimer::singleShot(0, [this] { Poll(); });
    }
    QString title;

private:
    void Poll()
    {
        PropertyDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<PropertyDialog*>(w); d && d->isVisible())
                dialog = d;
        if (!dialog) {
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
    std::function<void(PropertyDialog&)> m_act;
    int m_tries = 0;
};

class EditorProperties : public ::testing::Test
{
protected:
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
        window.Document().AddObject(std::move(text), nullptr);
        window.Document().SetModifiedFlag(false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // A click at a map point on the view's viewport.
    void Click(QPoint at)
    {
        QTest::mouseClick(window.View()->viewport(), Qt::LeftButton, {}, window.View()->MapToClient(at));
    }
    // The first click selects, the second one is the double click.
    void DoubleClick(QPoint at)
    {
        Click(at);
        QTest::mouseDClick(window.View()->viewport(), Qt::LeftButton, {}, window.View()->MapToClient(at));
    }
    QAction* Action(const QString& text)
    {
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
    CLvObject* text = window.Document().FindObject(1);
    ASSERT_NE(text, nullptr);
    ModalAnswer answer([](PropertyDialog& d) {
        auto* y = d.ControlAs<QLineEdit>(ControlId::Y);
        ASSERT_NE(y, nullptr);
        y->setText(QStringLiteral("100"));
        d.ControlAs<QPushButton>(ControlId::Ok)->click();
    });
    DoubleClick(QPoint(40, 45));
    EXPECT_EQ(answer.title, "Rectangle Properties");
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
    properties->trigger();
    EXPECT_EQ(answer.title, "Map Properties");
    EXPECT_EQ(window.Document().Header().custcode, "ACME");
    EXPECT_TRUE(window.Document().IsModified());
}

TEST_F(EditorProperties, HelpTextCommandEditsTheSelectedObject)
{
    Click(QPoint(40, 45));
    ModalAnswer answer([](PropertyDialog& d) {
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
