#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The argument of the host's mail command (code 0xCB): seven fields, each
// ended by the byte 0xCA. A field counts only when its terminator came;
// text after the seventh is ignored.
namespace MailArgument {

constexpr char FieldEnd = char(0xCA);

struct Fields
{
    QByteArray to;          // one recipient
    QByteArray subject;
    QByteArray cc;          // recipients separated by ','
    QByteArray bcc;         // the same
    QByteArray attachments; // file names of the current folder, separated by ','
    QByteArray unused;
    QByteArray text;        // the message text
};

Fields Parse(const QByteArray& argument);

// Empties list, then adds each non-empty piece of text between separators
// (and the one after the last), each with prefix in front. The number of
// entries.
int SplitToList(const QByteArray& text, QByteArrayList& list, char separator, const QByteArray& prefix = {});

} // namespace MailArgument
