// Browser panes in lvedit: a map that holds one opens with it as a browser
// and saves it back byte for byte; the Browser tool draws a new one whose
// properties dialog sets its address.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include "ControlIds.h"
#include "EditView.h"
#include "EditorWindow.h"
#include "LvBrowser.h"
#include "LveditFixture.h"
#include "ModalAnswer.h"
#include "PropertyDialog.h"

TEST_F(Lvedit, BrowserPanesOpenSaveAndAreDrawnWithTheirTool)
{
    EditDocument doc;
    auto frame = std::make_unique<CLvRect>();
    frame->rect = {0, 0, 300, 200};
    doc.AddObject(std::move(frame), nullptr);
    auto pane = std::make_unique<CLvBrowser>();
    pane->rect = {20, 20, 280, 180};
    pane->URLCaption = "http://ward/round.htm";
    doc.AddObject(std::move(pane), nullptr);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    doc.Header().view.designWidth = screen.width();
    doc.Header().view.designHeight = screen.height();
    doc.Header().view.description = "Round";
    doc.Header().appcode = "CLIN";
    const QByteArray archive = doc.Serialize();
    // Where the pane's record ends: its outer block marker, right after
    // the class name, holds that position.
    const qsizetype nameAt = archive.indexOf("CLvBrowser");
    ASSERT_GT(nameAt, 0);
    const qsizetype paneEnd = qFromLittleEndian<quint32>(archive.constData() + nameAt + 10);
    ASSERT_NO_FATAL_FAILURE(StartServerWith(archive, {QStringLiteral("ward/round")}));

    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    EditorWindow window(link, true);
    ASSERT_TRUE(window.OpenMap("ward/round"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const CLvObList& objects = window.Document().Objects();
    ASSERT_EQ(objects.GetCount(), 2);
    auto* opened = dynamic_cast<CLvBrowser*>(objects.GetAt(1));
    ASSERT_NE(opened, nullptr) << objects.GetAt(1)->GetClassName();
    EXPECT_EQ(opened->URLCaption, "http://ward/round.htm");
    EXPECT_EQ(opened->window, nullptr) << "no live page at design time";

    // The Browser tool draws a pane; a double click opens its dialog.
    QAction* tool = window.Command(42787);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isEnabled());
    tool->trigger();
    EditView* view = window.View();
    QWidget* surface = view->viewport();
    const QPoint from = view->MapToClient({320, 40}), to = view->MapToClient({520, 200});
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(surface, (from + to) / 2);
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    ASSERT_EQ(objects.GetCount(), 3);
    auto* drawn = dynamic_cast<CLvBrowser*>(objects.GetAt(2));
    ASSERT_NE(drawn, nullptr);
    EXPECT_LT(drawn->rect.left, drawn->rect.right);
    EXPECT_LT(drawn->rect.top, drawn->rect.bottom);
    QString title, shownWidth;
    const QPoint inside = view->MapToClient(drawn->rect.Normalized().ToQRect().center());
    ASSERT_TRUE(AnswerModalDialog<PropertyDialog>(
        [&](PropertyDialog& d) {
            title = d.windowTitle();
            shownWidth = d.ControlAs<QLineEdit>(ControlId::Width)->text();
            d.ControlAs<QLineEdit>(ControlId::BrowserUrl)->setText(QStringLiteral("http://ward/orders.htm"));
            d.ControlAs<QPushButton>(ControlId::Ok)->click();
        },
        [&] {
            QTest::mouseClick(surface, Qt::LeftButton, {}, inside);
            QTest::mouseDClick(surface, Qt::LeftButton, {}, inside);
        }));
    EXPECT_EQ(title, "Browser Properties");
    EXPECT_EQ(shownWidth, QString::number(drawn->rect.right - drawn->rect.left));
    EXPECT_EQ(drawn->URLCaption, "http://ward/orders.htm");

    answer = MessageBox::IdYes;
    ASSERT_TRUE(window.Save()) << messages.join('|').toStdString();
    const QByteArray stored = FetchFromServer("ward/round");
    // Past the object count, everything up to the old pane's end is as it was.
    ASSERT_GT(stored.size(), paneEnd);
    EXPECT_EQ(stored.mid(2, paneEnd - 2).toHex(), archive.mid(2, paneEnd - 2).toHex());
    EditDocument again;
    ASSERT_TRUE(again.Deserialize(stored));
    ASSERT_EQ(again.Objects().GetCount(), 3);
    auto* kept = dynamic_cast<CLvBrowser*>(again.Objects().GetAt(2));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->URLCaption, "http://ward/orders.htm");
    EXPECT_EQ(kept->rect, drawn->rect);
}
