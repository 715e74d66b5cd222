#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file dialog of host command 0xAF: what the argument asks for and the
// reply lines that the user's answer gives.
namespace FileSelection {

// The name buffer of the dialog; a selection that needs more is refused.
constexpr int NameBufferBytes = 65535;
// The dialog's extended error for a name buffer that is too small.
constexpr int BufferTooSmall = 0x3003;

struct Request
{
    bool saveAs = false;           // mode 1: Save As, an existing path required
    QByteArray filterText;         // ".txt;.doc||"
    QByteArray initialName;        // "*.txt;*.doc"
    QByteArray defaultExtension;   // "txt|doc"
    QStringList patterns;          // "*.txt", "*.doc": what the dialog lists
};

struct Answer
{
    enum Outcome { Chosen, Cancelled, Failed };
    Outcome outcome = Cancelled;
    QStringList paths; // Chosen: in the dialog's order
    int error = 0;     // Failed: the dialog's extended error
};

// Argument: mode, '|', ';'-separated extensions ("*" when empty). Without
// '|' the dialog gets no texts.
Request Parse(const QByteArray& argument);

// The bytes the dialog's name buffer needs for these paths: one path and
// its NUL, or the folder, each name and their NULs and a closing NUL.
int NeededBufferBytes(const QStringList& paths);

// The reply: one "%s\n" line per path ('\' as '/'), "CANCEL\n" or an
// ERROR line, then EOT.
QByteArray Reply(const Answer& answer);

} // namespace FileSelection
