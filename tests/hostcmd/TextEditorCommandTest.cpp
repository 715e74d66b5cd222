/*
 * Sends editor commands enclosed in 0xDF bytes and checks what the dialog is shown and what the
 * host gets back. The body starts with two characters for the line maximum, then an optional
 * quoted title, three digits for the width, and the text. The fake dialog records each request and
 * returns the shown text unless a test supplies another answer. The handler then lays the answer
 * out in lines of the given width, or writes it to a file in file mode.
 */
#include "HostCommandSetFixture.h"

#include <HostEditorText.h>

#include <gtest/gtest.h>

namespace {

QByteArray Editor(const QByteArray& body)
{
    return '\xDF' + body + '\xDF';
}

TEST(HostEditorText, RequestsAndReplies)
{
    struct Case
    {
        const char* name;
        QByteArray body;
        QByteArray edited; // "(same)": OK without edits
        QByteArray windowTitle;
        QByteArray shownText;
        QByteArray reply;
    };
    // 03010ab means three lines of ten, so the reply is filled to 30 characters. With 00 or -0
    // there is no maximum, and a mark ends the text instead. Twelve letters at width 5 are shown
    // as 5, 5 and 2, and the last line goes back with three blanks. Edited lines are cut or filled
    // the same way: at width 3, abcdef and xy give abc and xy with one blank.
    const Case cases[] = {
        {"two letters, three lines of ten", "03010ab", "(same)", "TORV Editor - Maximum 3 Lines", "ab",
         "ab        " + QByteArray(20, ' ')},
        {"no maximum ends with the mark", "00005hello", "(same)", "TORV Editor - No Maximum", "hello",
         "hello!!!TORV!!!\r"},
        {"width 5 breaks the text", "-0005abcdefghijkl", "(same)", "TORV Editor - No Maximum",
         "abcde\r\nfghij\r\nkl", "abcdefghijkl   !!!TORV!!!\r"},
        {"lines end without their trailing blanks", "02004ab  cd", "(same)", "TORV Editor - Maximum 2 Lines",
         "ab\r\ncd", "ab  cd  "},
        {"own title", "01\"Allergies\"004x", "(same)", "Allergies - Maximum 1 Lines", "x", "x   "},
        {"edited text is cut to the width", "02003", "abcdef\nxy\n", "TORV Editor - Maximum 2 Lines", "",
         "abcxy "},
        {"lone CR ends a line", "00003", "a\rb", "TORV Editor - No Maximum", "", "a  b  !!!TORV!!!\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        if (c.edited != "(same)")
            s.dialogs.editorAnswer = [&](const TextEditorRequest&) { return TextEditorAnswer{1, c.edited}; };
        // Z stands behind the closing byte and must be used up as normal text, not left pending or
        // taken into the edited text.
        EXPECT_EQ(s.feed(Editor(c.body) + "Z"), c.reply);
        ASSERT_EQ(s.dialogs.editorAsked.size(), 1u);
        EXPECT_EQ(s.dialogs.editorAsked[0].title, c.windowTitle);
        EXPECT_EQ(s.dialogs.editorAsked[0].text, c.shownText);
        EXPECT_TRUE(s.doc().pendingInput.isEmpty());
        EXPECT_TRUE(s.boxes.isEmpty());
    }
}

TEST(HostEditorText, WaitsForTheClosingByte)
{
    HandlerSession s;
    // Nothing may be asked until the closing byte arrives; the lone 0xDF fed later completes the
    // stored command.
    EXPECT_EQ(s.feed(B("\xDF" "03010ab")), "");
    EXPECT_TRUE(s.dialogs.editorAsked.empty());
    EXPECT_EQ(s.doc().pendingInput, B("\xDF" "03010ab"));
    EXPECT_EQ(s.feed(B("\xDF")), "ab        " + QByteArray(20, ' '));
}

TEST(HostEditorText, MissingClosingQuoteKeepsTheTitle)
{
    HandlerSession s;
    // Only the opening quote goes; the width follows it.
    EXPECT_EQ(s.feed(Editor("01\"005x")), "x    ");
    EXPECT_EQ(s.boxes, QByteArrayList{"Missing title closing quote."});
    EXPECT_EQ(s.dialogs.editorAsked[0].title, "TORV Editor - Maximum 1 Lines");
}

TEST(HostEditorText, FileModeEditsAndRewritesTheFile)
{
    HandlerSession s;
    s.writeFile("acpfile.txt", "line one\nline two\r\n");
    // The line field -1 selects file mode. The text comes from the file and the rest of the body
    // is unused; the host gets only X. The dialog sees CR LF between lines, but the file is
    // written back with plain line feeds.
    EXPECT_EQ(s.feed(Editor("-1008ignored")), "X");
    EXPECT_EQ(s.dialogs.editorAsked[0].text, "line one\r\nline two");
    EXPECT_EQ(s.readFile("acpfile.txt"), "line one\nline two\n");
}

TEST(HostEditorText, FileModeNeverWritesAnErrorTextAndReportsAFailedWrite)
{
    HandlerSession s;
    // The file is missing: the user is told, the edit starts empty.
    s.dialogs.editorAnswer = [](const TextEditorRequest&) { return TextEditorAnswer{1, "typed\n"}; };
    // A failed read still leads to an edit and a write. The message goes to a box only, so the new
    // file holds just what was typed.
    EXPECT_EQ(s.feed(Editor("-1005")), "X");
    EXPECT_EQ(s.dialogs.editorAsked[0].text, "");
    ASSERT_EQ(s.boxes.size(), 1);
    EXPECT_TRUE(s.boxes[0].startsWith("Could not open ")) << s.boxes[0].constData();
    EXPECT_EQ(s.readFile("acpfile.txt"), "typed\n");

    // A file that cannot be written answers FAIL.
    QDir().mkpath(s.path("blocked"));
    const QByteArray name = "blocked";
    // Parameter 12 names the file to edit. Here it points to a folder, which cannot be opened as a
    // file for writing.
    s.doc().SetSessionParameter(12, &name);
    EXPECT_EQ(s.feed(Editor("-1005")), "FAIL");
}

TEST(HostEditorText, SignOffEndsTheCommandWithoutAReply)
{
    HandlerSession s;
    // An answer of 32903 means the session is signing off, so neither the edited text nor any
    // filler may be sent.
    s.dialogs.editorAnswer = [](const TextEditorRequest&) { return TextEditorAnswer{32903, {}}; };
    EXPECT_EQ(s.feed(Editor("03010ab") + "after"), "");
    // The pass ended: what followed waits.
    EXPECT_EQ(s.doc().pendingInput, "after");
}

} // namespace
