/*
 * Checks the PostScript made from a map by running it through a real Ghostscript and by searching
 * its text. A small document with a frame, an empty text area, a filled one and a line supplies
 * the map program, and a separate writer supplies one with an image. The last test feeds in a
 * broken program to show that the Ghostscript check can fail.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "EditDocument.h"
#include "LvLine.h"
#include "LvRect.h"
#include "LvText.h"
#include "PostScriptWriter.h"

namespace {

// Ghostscript's verdict on a program: its exit code and output.
int RunGhostscript(const QByteArray& program, QByteArray* output)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.ps"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(program);
    f.close();
    QProcess gs;
    // The nullpage device runs the program without drawing pages, and the batch options keep gs
    // from waiting for input.
    gs.start(QStringLiteral("gs"), {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage",
                                    path});
    // Gives -1 when gs does not start or runs longer than 30 seconds, so callers see a failure and
    // output stays untouched.
    if (!gs.waitForFinished(30000))
        return -1;
    *output = gs.readAllStandardOutput() + gs.readAllStandardError();
    return gs.exitCode();
}

} // namespace

TEST(PostScript, StringLiteralsAreEscaped)
{
    // Parentheses and backslashes get a backslash. Control and non-ASCII bytes become three octal
    // digits, so 0xE9 is written as 351.
    const struct
    {
        QByteArray text, literal;
    } cases[] = {
        {"plain", "(plain)"},
        {"a(b)c\\", "(a\\(b\\)c\\\\)"},
        {"\x01\n\xE9", "(\\001\\012\\351)"},
        {"", "()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PostScriptWriter::StringLiteral(c.text), c.literal) << c.text.constData();
}

TEST(PostScript, GhostscriptAcceptsTheMapAndItsMarkers)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty())
        << "ghostscript is not installed";
    EditDocument doc;
    auto frame = std::make_unique<CLvRect>();
    frame->rect = {10, 10, 300, 200};
    frame->bgcolor = 0x00C0FFEE;
    doc.AddObject(std::move(frame), nullptr);
    auto empty = std::make_unique<CLvText>();
    empty->rect = {20, 20, 120, 40};
    doc.AddObject(std::move(empty), nullptr);
    auto text = std::make_unique<CLvText>();
    text->rect = {20, 50, 220, 90};
    text->text = "Ward (north) \\ 2\nsecond line \xE9";
    text->hastext = 1;
    doc.AddObject(std::move(text), nullptr);
    auto line = std::make_unique<CLvLine>();
    line->rect = {0, 300, 400, 250};
    doc.AddObject(std::move(line), nullptr);
    // Renumbers the empty text area. Its marker pads the ID to five digits, 00042.
    doc.Objects().GetAt(1)->ID = 42;

    PostScriptWriter images("images", 800);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    images.Image({0, 0, 30, 20}, picture);

    for (const QByteArray& program : {WriteMapPostScript(doc, "clinical/menu"), images.Finish()}) {
        QByteArray output;
        EXPECT_EQ(RunGhostscript(program, &output), 0) << output.constData();
        // Any output counts as a failure, even when the exit code is 0.
        EXPECT_TRUE(output.isEmpty()) << output.constData();
    }
    const QByteArray ps = WriteMapPostScript(doc, "clinical/menu");
    EXPECT_TRUE(ps.contains("(TORVNMOBJECTID=00042) show"));
    EXPECT_FALSE(ps.contains("TORVNMOBJECTID=00003")) << "a text area with text has no marker";
    EXPECT_TRUE(ps.contains("(Ward \\(north\\) \\\\ 2) show"));
}

TEST(PostScript, BrokenProgramsAreCaught)
{
    // The check itself must see a fault.
    QByteArray output;
    EXPECT_NE(RunGhostscript("%!PS\n1 0 div\n", &output), 0);
}
