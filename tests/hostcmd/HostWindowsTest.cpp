/*
 * Runs the windows and helpers that host commands open against real files in a temporary folder:
 * the chart document list, the backup window, the automation log and the points picker.
 * HandlerSession comes first in tests that touch files, since it makes that folder current and
 * answers message boxes. A modal dialog blocks the call that opens it, so such tests queue a
 * zero-delay timer beforehand; it fires inside the dialog's own event loop, works the controls and
 * closes it. What the timer saw is checked after the call returns.
 */
#include "HostCommandSetFixture.h"

#include <AutomationStatusDlg.h>
#include <ChartDocumentList.h>
#include <ChrtListDlg.h>
#include <PCBkupDlg.h>
#include <RaiDialog.h>
#include <RaiPoints.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A chart data file with a title line, modified at the given minute.
void ChartFile(HandlerSession& s, const QByteArray& name, const QByteArray& title, int minute)
{
    // The first line is what the list shows as the title.
    s.writeFile(name.constData(), title + "\r\nbody\r\n");
    QFile f(s.path(name.constData()));
    // Qt sets a file time only on an open file. It is done after the content is written, because
    // writing would move the modification time again.
    f.open(QIODevice::ReadOnly);
    f.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(8, minute)), QFileDevice::FileModificationTime);
}

TEST(ChartDocumentList, NewestFirstByKindAndDays)
{
    HandlerSession s;
    // The files are created out of time order, so a correct listing has to come from the
    // modification times. Numbers below 24 count as nursing documents, higher ones as Tessarine; a
    // second number is the copy.
    ChartFile(s, "chrtfild.0", "N old", 1);
    ChartFile(s, "chrtfild.3.2", "N new", 9);
    ChartFile(s, "chrtfild.5", "N mid", 5);
    ChartFile(s, "chrtfild.30.1", "T one", 2);
    ChartFile(s, "chrtfild.47.7", "T two", 7);
    s.writeFile("chrtfild.6", "x"); // one byte: not listed
    ChartFile(s, "chrtfild.24", "T no copy number", 8); // 24 and up only with copies
    ChartDocumentList list(s.path(""));
    list.Scan();
    const auto titles = [](const QList<ChartDocumentList::Report>& l) {
        QByteArrayList t;
        for (const auto& r : l)
            t.append(r.title);
        return t;
    };
    // Sorting is by kind first and by time within a kind: "T two" from minute 7 still comes after
    // "N mid" from minute 5 and "N old" from minute 1.
    EXPECT_EQ(titles(list.Listed(ChartDocumentList::All, 0)),
              QByteArrayList({"N new", "N mid", "N old", "T two", "T one"}));
    EXPECT_EQ(titles(list.Listed(ChartDocumentList::Tessarine, 6)), QByteArrayList({"T two", "T one"}));
    EXPECT_EQ(titles(list.Listed(ChartDocumentList::Nursing, 0)), QByteArrayList({"N new", "N mid", "N old"}));
    EXPECT_EQ(list.nursingDocs().front().fileName, "chrtfild.3.2");
    EXPECT_EQ(list.nursingDocs().front().timeStamp, "20260301080900");
    EXPECT_EQ(list.nursingDocs().front().number, 3);
    // The PDF name keeps the copy number but changes the stem from chrtfild to chrtfile.
    EXPECT_EQ(list.PdfFor(list.nursingDocs().front()), s.path("chrtfile.3.2.pdf"));
}

TEST(ChartDocumentList, AtMost24EntriesPerDayOfEachKind)
{
    HandlerSession s;
    for (int n = 0; n < 24; ++n)
        for (int m = 1; m <= 2; ++m)
            ChartFile(s, "chrtfild." + QByteArray::number(n) + '.' + QByteArray::number(m), "N", 0);
    for (int m = 1; m <= 3; ++m)
        ChartFile(s, "chrtfild.40." + QByteArray::number(m), "T" + QByteArray::number(m), m);
    ChartDocumentList list(s.path(""));
    list.Scan();
    // The days argument counts from zero, so 0 means one day and allows 24 entries of a kind. Of
    // the 48 nursing files 24 are listed, plus the 3 Tessarine ones; argument 1 allows 48, which
    // takes in every nursing file.
    const QList<ChartDocumentList::Report> oneDay = list.Listed(ChartDocumentList::All, 0);
    ASSERT_EQ(oneDay.size(), 24 + 3);
    // With more nursing files than listed, the first Tessarine entry is
    // still the newest Tessarine document.
    EXPECT_EQ(oneDay[24].title, "T3");
    EXPECT_EQ(list.Listed(ChartDocumentList::Nursing, 1).size(), 48);
}

TEST(ChartDocumentList, ViewOpensThePdfOrTheViewerWithTheDocumentsOwnNumber)
{
    HandlerSession s;
    const QString viewer = s.path("viewer");
    s.writeFile("viewer", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    s.settings.ini().writeString("Site Programs", "Chart Viewer", viewer.toLocal8Bit());
    s.settings.ini().writeString("Site Programs", "Shell Open", viewer.toLocal8Bit());
    ChartFile(s, "chrtfild.7.1", "note", 1);
    ChartDocumentList list(s.path(""));
    list.Scan();
    const ChartDocumentList::Report r = list.nursingDocs().front();
    const auto argsAfter = [&](bool print) {
        // Output of an earlier run would end the wait at once, so it is removed first.
        QFile::remove(viewer + ".args");
        list.Open(r, print, s.commands->programs());
        // The viewer runs as a separate process, hence the polling. Waiting for a size above zero
        // matters because the shell creates the file before printf fills it.
        QFile f(viewer + ".args");
        (void)QTest::qWaitFor([&] { return f.exists() && f.size() > 0; }, 5000);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    // Without a PDF the viewer gets the document number alone: chrtfild.7.1 becomes chrtfile.7,
    // without the copy number. Printing adds /p. Once the PDF of that copy exists, it is opened
    // instead.
    EXPECT_EQ(argsAfter(true), s.path("chrtfile.7").toLocal8Bit() + "\n/p\n");
    EXPECT_EQ(argsAfter(false), s.path("chrtfile.7").toLocal8Bit() + "\n");
    s.writeFile("chrtfile.7.1.pdf", "%PDF");
    EXPECT_EQ(argsAfter(false), s.path("chrtfile.7.1.pdf").toLocal8Bit() + "\n");
}

TEST(HostWindows, PcBackupWindowOpensTheChartListWithItsSettings)
{
    // Station function 2 is the one that gets a backup window.
    HandlerSession s(2);
    CPCBkupDlg* backup = s.commands->windows().pcBackupDlg;
    ASSERT_NE(backup, nullptr);
    EXPECT_TRUE(backup->isVisible());
    ChartFile(s, "chrtfild.1", "Night note", 3);
    // Stays -1 if the timer never reaches the dialog, which makes the check after the click fail.
    int seenView = -1;
    QString seenDays;
    QByteArrayList listed;
    // Capturing locals by reference works because the click below returns only after the dialog
    // has closed. The reject at the end is what lets it return.
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<CChrtListDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        seenView = list->findChild<QRadioButton*>("1342")->isChecked() ? 2 : -1;
        seenDays = list->findChild<QComboBox*>("1339")->currentText();
        auto* box = list->findChild<QListWidget*>("1238");
        for (int i = 0; i < box->count(); ++i)
            listed.append(box->item(i)->text().toLatin1());
        EXPECT_FALSE(list->findChild<QPushButton*>("1236")->isEnabled());
        list->OnView(); // no selection
        list->findChild<QRadioButton*>("1340")->click();
        list->reject();
    });
    backup->findChild<QPushButton*>("1113")->click();
    EXPECT_EQ(seenView, 2);
    EXPECT_EQ(seenDays, QString("3"));
    EXPECT_EQ(listed, QByteArrayList{"  Night note"});
    EXPECT_EQ(s.boxes, QByteArrayList{"Please Choose a Document."});
    // The view type changed from 2 to 0 is stored although the dialog was left by reject. Days is
    // stored as a position counted from zero, so the "3" on display is saved as 2.
    EXPECT_EQ(s.settings.ini().readInt("PCBackup Settings", "View Type(s)", -1), 0);
    EXPECT_EQ(s.settings.ini().readInt("PCBackup Settings", "Days", -1), 2);

    backup->SetLastStored("Monday 10:00");
    EXPECT_EQ(backup->findChild<QLabel*>("1114")->text(), QString("Monday 10:00"));
    backup->SetLastStored();
    // Without an argument the current time is used. The weekday is compared in the C locale, so
    // the result does not depend on the machine's language.
    EXPECT_TRUE(backup->lastStored().contains(QDate::currentDate().toString("yyyy").toLatin1()));
    EXPECT_TRUE(backup->lastStored().contains(QLocale::c().dayName(QDate::currentDate().dayOfWeek()).toLatin1()));
}

TEST(HostWindows, OnlyAPcBackupStationHasTheBackupWindow)
{
    HandlerSession s(0);
    EXPECT_TRUE(s.commands->windows().pcBackupDlg.isNull());
    // Changing the station type builds the window and takes it down again at run time, and the
    // pointer reads null afterwards instead of dangling.
    s.doc().SetStationType(0, 2);
    EXPECT_FALSE(s.commands->windows().pcBackupDlg.isNull());
    s.doc().SetStationType(2, 0);
    EXPECT_TRUE(s.commands->windows().pcBackupDlg.isNull());
}

TEST(HostWindows, AutomationLogKeepsLinesWhileHiddenAndClearsLongLists)
{
    HandlerSession s;
    CAutomationStatusDlg& log = *s.commands->windows().automationStatusDlg;
    EXPECT_FALSE(log.isVisible());
    log.AddLine("Word started");
    log.AddLine("Document opened");
    log.show();
    EXPECT_EQ(log.lines(), QByteArrayList({"Word started", "Document opened"}));
    // With the two lines above, the list is now past the limit, and AddLine has not cleared it.
    // The transfer line does: it empties the list, leaves a marker and then adds itself, so the
    // new line is not lost. The button clears without a marker.
    for (int i = 0; i < CAutomationStatusDlg::TransferLogLimit; ++i)
        log.AddLine("x");
    log.AddTransferLine("transfer");
    EXPECT_EQ(log.lines(), QByteArrayList({"----Cleared Log Content", "transfer"}));
    log.findChild<QPushButton*>("1338")->click();
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(RaiPoints, ClicksAddAndRemovePoints)
{
    RaiPoints p(3);
    EXPECT_EQ(p.Click({100, 100}, 580, 580), RaiPoints::Added);
    EXPECT_EQ(p.Click({200, 100}, 580, 580), RaiPoints::Added);
    EXPECT_EQ(p.Click({300, 100}, 580, 580), RaiPoints::Added);
    // A fourth on empty space: the maximum is reached.
    EXPECT_EQ(p.Click({400, 400}, 580, 580), RaiPoints::Ignored);
    // Within 12 pixels of B removes B; C becomes B.
    EXPECT_EQ(p.Click({208, 107}, 580, 580), RaiPoints::Removed);
    // The click was 8 pixels across and 7 down from B, about 10.6 in a straight line. Removal
    // works at the maximum too, and it frees the place the next click takes.
    EXPECT_EQ(p.points(), QList<QPoint>({{100, 100}, {300, 100}}));
    // Clicks are kept 10 pixels inside the picture.
    EXPECT_EQ(p.Click({-5, 600}, 580, 580), RaiPoints::Added);
    // -5 is raised to 10, and 600 is lowered to 580 - 10 = 570.
    EXPECT_EQ(p.points().back(), QPoint(10, 570));

    struct Case
    {
        int given;
        int max;
        bool readOnly;
    };
    // Zero stands for the default of 3, values above 26 are cut to 26, and -1 makes the picture
    // read-only.
    for (const Case& c : {Case{0, 3, false}, Case{26, 26, false}, Case{40, 26, false}, Case{5, 5, false},
                          Case{-1, -1, true}}) {
        SCOPED_TRACE(c.given);
        RaiPoints r(c.given);
        EXPECT_EQ(r.maxPoints(), c.max);
        EXPECT_EQ(r.readOnly(), c.readOnly);
    }
    RaiPoints readOnly(-1);
    EXPECT_EQ(readOnly.Click({50, 50}, 580, 580), RaiPoints::Ignored);
}

TEST(RaiPoints, FileRoundTripKeepsTheRatio)
{
    HandlerSession s;
    // Reading stops at the first line that is not a full pair, so "12" and the text behind it are
    // dropped and do not come back on saving.
    s.writeFile("coord", "Patient 12\n120 240\n000 479\n12\nignored after a short line\n");
    RaiPoints p(5);
    ASSERT_EQ(p.Load(s.path("coord")), RaiPoints::Loaded);
    EXPECT_EQ(p.header(), "Patient 12");
    // 480 file units are 580 pixels, y counted from the bottom.
    EXPECT_EQ(p.points(), QList<QPoint>({{145, 289}, {0, 0}}));
    // Points saved unchanged read back unchanged.
    ASSERT_TRUE(p.Save(s.path("coord")));
    EXPECT_EQ(s.readFile("coord"), "Patient 12\n120 240\n000 479\n");

    // Also where the shrunk picture has fewer pixels than the file units.
    RaiPoints shrunk(3);
    // The picture is now 580 * 300 / 1000 = 174 pixels wide, fewer than the 480 file units.
    // Converted to pixels and back, 100 would become 36 and then 99, so an untouched point has to
    // keep its file value.
    shrunk.SetScale(1000, 1000, 300, 300);
    s.writeFile("shrunk", "H\n100 100\n");
    ASSERT_EQ(shrunk.Load(s.path("shrunk")), RaiPoints::Loaded);
    ASSERT_TRUE(shrunk.Save(s.path("shrunk")));
    EXPECT_EQ(s.readFile("shrunk"), "H\n100 100\n");

    s.writeFile("header-only", "Only\n");
    RaiPoints h(3);
    EXPECT_EQ(h.Load(s.path("header-only")), RaiPoints::Loaded);
    EXPECT_TRUE(h.points().isEmpty());
    ASSERT_TRUE(h.Save(s.path("header-only")));
    EXPECT_EQ(s.readFile("header-only"), "Only\n");
    EXPECT_EQ(h.Load(s.path("absent")), RaiPoints::NoFile);
}

TEST(RaiPoints, ShrunkDialogScalesTheConversion)
{
    struct Case
    {
        QSize initial;
        QSize shown;
        QPoint file;
        QPoint picture;
        QPoint back;
    };
    // With equal sizes the picture stays 580 pixels. Shrunk from 700 to 600 it is 580 * 600 / 700,
    // about 497, so x 480 lands on 497 and y 0 on the bottom row 496. Going back, row 0 is 496
    // rows up, and 496 * 480 / 497 rounds to 479.
    const Case cases[] = {
        {{1, 1}, {1, 1}, {480, 0}, {580, 579}, {480, 0}},
        {{1, 1}, {1, 1}, {100, 100}, {121, 458}, {100, 100}},
        {{700, 700}, {600, 600}, {480, 0}, {497, 496}, {480, 0}},
        {{700, 700}, {600, 600}, {0, 479}, {0, 0}, {0, 479}},
    };
    for (const Case& c : cases) {
        RaiPoints p(3);
        p.SetScale(c.initial.width(), c.initial.height(), c.shown.width(), c.shown.height());
        EXPECT_EQ(p.ToPicture(c.file), c.picture);
        EXPECT_EQ(p.ToFile(c.picture), c.back);
    }
}

TEST(RaiPoints, HostCommandRunsTheDialogAndAnswersCr)
{
    HandlerSession s;
    s.writeFile("coord", "Header\n100 100\n");
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<RAI*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLabel*>("1200")->text(), QString("Header"));
        QWidget* picture = dialog->findChild<QWidget*>("1212");
        // In file units x is 290 * 480 / 580 = 240. The click is 579 - 290 = 289 rows above the
        // bottom, which rounds to 239, as the saved file shows.
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(290, 290));
        dialog->findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(s.feed(Block(0xF1, "2")), "\r");
    EXPECT_EQ(s.readFile("coord"), "Header\n100 100\n240 239\n");

    // A missing file: the message, and nothing written on exit.
    QTimer::singleShot(0, [&] {
        // If no dialog is open when the timer fires, it does nothing, so the test holds whether or
        // not one appears for a missing file.
        if (auto* dialog = qobject_cast<RAI*>(QApplication::activeModalWidget()))
            dialog->findChild<QPushButton*>("2")->click();
    });
    const QByteArray missing = "nofile";
    s.doc().SetSessionParameter(8, &missing);
    // The host gets its carriage return here too. The message box list holds just this run's
    // message, so the successful run before it raised none.
    EXPECT_EQ(s.feed(Block(0xF1, "2")), "\r");
    EXPECT_EQ(s.boxes, QByteArrayList{"RAI: No patient data available."});
    EXPECT_FALSE(QFile::exists(s.path("nofile")));
}

} // namespace
