/*
 * Covers the description report and printing, first as plain functions and then from an editor
 * window with a map on a running server. The report's text and path are worked out separately and
 * joined when the file is written, which needs an existing folder and must stay inside it. Print
 * scaling is checked as pure arithmetic on sizes. The window test replaces the text viewer with a
 * script and the printer with a folder, so both results can be read back as files.
 */
#include <QDir>
#include <climits>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "DescriptionReport.h"
#include "EditView.h"
#include "EditorWindow.h"
#include "LvRect.h"
#include "LvText.h"
#include "PostScriptWriter.h"
#include "MapPageScaling.h"
#include "Printing.h"
#include "LveditFixture.h"

namespace {

// Fills the document with one object for each report case: a normal one, an exempt one and one
// without a description. It returns the same document so that it can be used inside a call.
EditDocument& WardBeds(EditDocument& doc)
{
    doc.Header().view.description = "Beds";
    const struct
    {
        int id;
        const char* description;
        int exempt;
    } objects[] = {{7, "Exit", 0}, {12, "Hidden switch", 1}, {3, "", 0}};
    for (const auto& o : objects) {
        auto r = std::make_unique<CLvRect>();
        r->ID = o.id;
        r->description = o.description;
        r->securityexempt = o.exempt;
        doc.Objects().AddTail(std::move(r));
    }
    return doc;
}

// A file that cannot be opened reads as empty, which lets callers poll for one that does not exist
// yet.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(DescriptionReport, TextAndPath)
{
    EditDocument doc;
    // The exempt object 12 is left out, and an empty description still gets its line. Objects keep
    // their list order, 7 before 3, and the slash in the map name is shown as a backslash.
    EXPECT_EQ(DescriptionReportText(WardBeds(doc), "ward/beds"),
              "ward\\beds - Beds\n00007 - Exit\n00003 - \n");
    // Refused names are empty, absolute, or have an empty or parent folder part, with backslashes
    // counting as separators too.
    const struct
    {
        const char* name;
        const char* path; // under the folder; null: refused
    } cases[] = {
        {"ward/beds", "cache/maps/ward/beds.txt"}, {"menu", "cache/maps/menu.txt"},
        {"../etc/passwd", nullptr},                {"/etc/passwd", nullptr},
        {"ward//beds", nullptr},                   {"ward/../../x", nullptr},
        {"ward\\..\\x", nullptr},                  {"", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescriptionReportPath(QStringLiteral("/f"), c.name),
                  c.path ? QStringLiteral("/f/") + c.path : QString())
            << c.name;
}

TEST(DescriptionReport, WrittenOnlyWhereTheCacheFolderExists)
{
    QTemporaryDir dir;
    EditDocument doc;
    WardBeds(doc);
    QString path;
    EXPECT_FALSE(WriteDescriptionReport(doc, "ward/beds", dir.path(), &path));
    EXPECT_FALSE(QFile::exists(path));
    QDir(dir.path()).mkpath(QStringLiteral("cache/maps/ward"));
    {
        // The old file is longer than the report, so leftovers would show if it were not cut to
        // the new length.
        QFile old(dir.filePath(QStringLiteral("cache/maps/ward/beds.txt")));
        old.open(QIODevice::WriteOnly);
        old.write(QByteArray(500, 'o'));
    }
    ASSERT_TRUE(WriteDescriptionReport(doc, "ward/beds", dir.path(), &path));
    EXPECT_EQ(ReadAll(path), "ward\\beds - Beds\n00007 - Exit\n00003 - \n");
    EXPECT_FALSE(WriteDescriptionReport(doc, "../beds", dir.path(), &path));

    // A link planted in the folder leads the report nowhere outside it.
    QTemporaryDir outside;
    const QString report = dir.filePath(QStringLiteral("cache/maps/ward/beds.txt"));
    ASSERT_TRUE(QFile::remove(report));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("target")), report));
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath(QStringLiteral("cache/maps/linked"))));
    // Writing replaces the link with a regular file instead of following it. A linked folder is
    // refused outright, so the outside folder stays empty in both cases.
    ASSERT_TRUE(WriteDescriptionReport(doc, "ward/beds", dir.path(), &path));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_FALSE(WriteDescriptionReport(doc, "linked/beds", dir.path(), &path));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

TEST(PrintScaling, EachMode)
{
    const QSize page(612, 792);
    // The source area is fitted to the page width: 800 by 600 on 612 gives a height of 612 * 600 /
    // 800 = 459. The map is centred in it, so a width of 400 gives -(800 - 400) / 2 = -200, and
    // 900 gives 50. A backdrop instead fills the whole page with its margins added, 640 + 10 + 30
    // = 680 wide, and starts at minus the left and top margins.
    const struct
    {
        const char* name;
        MapPrintGeometry source;
        MapPageMapping expected;
    } cases[] = {
        {"screen", {ScaleScreen, {1000, 700}, {400, 0}, {800, 600}, {}, {}}, {{800, 600}, {612, 459}, {-200, 0}}},
        {"window", {ScaleWindow, {1000, 700}, {400, 0}, {800, 600}, {}, {}}, {{1000, 700}, {612, 428}, {-300, 0}}},
        {"backdrop", {ScaleBackdrop, {1000, 700}, {680, 0}, {800, 600}, {640, 480}, {10, 20, 30, 40}},
         {{680, 540}, {612, 792}, {-10, -20}}},
        {"backdrop mode without one", {ScaleBackdrop, {1000, 700}, {400, 0}, {800, 600}, {}, {}},
         {{800, 600}, {612, 459}, {-200, 0}}},
        {"map wider than the screen", {ScaleScreen, {}, {900, 0}, {800, 600}, {}, {}}, {{800, 600}, {612, 459}, {50, 0}}},
        // sizes from a damaged map stay within int
        {"huge backdrop and margins", {ScaleBackdrop, {}, {0, 0}, {800, 600}, {2000000000, 2000000000},
                                       {INT_MIN, 0, 2000000000, 2000000000}},
         {{1852516352, INT_MAX}, {612, 792}, {INT_MAX, 0}}},
        {"huge screen height", {ScaleScreen, {}, {INT_MIN, 0}, {1, 2000000000}, {}, {}}, {{1, 2000000000}, {612, INT_MAX}, {-1073741824, 0}}},
    };
    // The extreme cases need sums wider than int: 2000000000 + INT_MIN + 2000000000 fits again as
    // 1852516352, while two times 2000000000 is held at INT_MAX.
    for (const auto& c : cases) {
        const MapPageMapping s = MapPageScaling(c.source, page);
        EXPECT_EQ(s.window, c.expected.window) << c.name;
        EXPECT_EQ(s.viewport, c.expected.viewport) << c.name;
        EXPECT_EQ(s.origin, c.expected.origin) << c.name;
    }
}

TEST_F(Lvedit, ReportAndPrintFromTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartServer(QStringLiteral("ward/beds")));
    // The report goes to a path relative to the current folder, so the test moves to its work
    // folder and must move back at the end.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workDir.path()));
    // the text viewer: records the file it was asked to show
    const QString shown = workDir.filePath(QStringLiteral("shown"));
    const QString viewer = workDir.filePath(QStringLiteral("viewer.sh"));
    {
        QFile script(viewer);
        script.open(QIODevice::WriteOnly);
        // The script writes its first argument to a file, which proves the viewer was started and
        // with which path.
        script.write("#!/bin/sh\necho \"$1\" > \"" + shown.toLocal8Bit() + "\"\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("BRINDLEPAX_TEXTEDITOR", viewer.toLocal8Bit());
    FolderRawPrinter printer(workDir.filePath(QStringLiteral("printed")));
    QDir().mkpath(printer.folder());
    // Only the address is handed over, and the printer is local to this test, so it has to be
    // unset before the function ends.
    setRawPrinter(&printer);

    EditorServerLink link("127.0.0.2", relayPort, "ABC", 2000);
    {
        EditorWindow window(link, true);
        ASSERT_TRUE(window.OpenMap("ward/beds"));
        // without the cache folder nothing is written and the user is told
        window.Command(42881)->trigger();
        EXPECT_EQ(messages, QStringList{kReportNotWritten});
        EXPECT_FALSE(QFile::exists(shown));

        messages.clear();
        QDir().mkpath(QStringLiteral("cache/maps/ward"));
        window.Command(42881)->trigger();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        const QString report = workDir.filePath(QStringLiteral("cache/maps/ward/beds.txt"));
        EXPECT_TRUE(ReadAll(report).startsWith("ward\\beds - Menu\n00001 - ")) << ReadAll(report).constData();
        // The viewer is a separate process, so its file may appear later. The loop waits up to 3
        // seconds for content and keeps events running meanwhile.
        for (int waited = 0; waited < 3000 && ReadAll(shown).isEmpty(); waited += 20)
            QTest::qWait(20);
        // Trimmed because echo ends the path with a newline.
        EXPECT_EQ(ReadAll(shown).trimmed(), report.toLocal8Bit());

        ASSERT_TRUE(window.OnPrint()) << printer.lastError().toStdString();
        const QByteArray job = ReadAll(printer.lastJobPath());
        EXPECT_TRUE(job.startsWith("%!PS-Adobe-3.0\n%%Title: ward/beds")) << job.left(60).constData();
        EXPECT_TRUE(job.contains("(TORVNMOBJECTID=00002) show"));
    }
    setRawPrinter(nullptr);
    qunsetenv("BRINDLEPAX_TEXTEDITOR");
    QDir::setCurrent(saved);
}
