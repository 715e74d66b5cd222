#pragma once

#include <PrivateBytes.h>

#include <QByteArray>
#include <optional>

// The host text editor command (private byte 0xDF): maximum lines (2
// characters; -1 edits a file, below 1 means no maximum), an optional
// quoted title, the width (3 digits), the text, then 0xDF.
namespace HostEditorText {

constexpr unsigned char Lead = PrivateBytes::HostTextEditor;
constexpr const char* EndMark = "!!!TORV!!!\r";

struct Request
{
    int maxLines = 0;
    bool fileMode() const { return maxLines == -1; }
    bool noMaximum() const { return maxLines < 1; }
    QByteArray title = "TORV Editor";
    bool titleUnclosed = false; // the title's closing quote is missing
    int width = 0;
    QByteArray text; // broken into CR LF lines of width characters
    qsizetype consumed = 0; // bytes of the command, both 0xDF included
};

// None while the closing 0xDF has not arrived.
std::optional<Request> Parse(const QByteArray& pending);

// The window title with " - No Maximum" or " - Maximum %d Lines".
QByteArray WindowTitle(const Request& request);

// A file's text for the editor: each LF not after a CR gets one.
QByteArray FileText(const QByteArray& content);

// The edited text as lines of exactly width characters (CR LF and lone CR
// end lines), filled up with blank lines to the maximum; each line is
// followed by LF.
QByteArray FixedLines(const QByteArray& edited, int width, int maxLines);

// The reply of a text edit: the lines without their LFs, and the end mark
// when there is no maximum.
QByteArray TextReply(const QByteArray& fixedLines, bool noMaximum);

} // namespace HostEditorText
