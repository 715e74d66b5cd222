/*
 * Cuts the host's mail argument into its fields and separated lists into their non-empty pieces.
 */
#include "MailArgument.h"

namespace MailArgument {

Fields Parse(const QByteArray& argument)
{
    Fields fields;
    QByteArray* const order[] = {&fields.to,          &fields.subject, &fields.cc,  &fields.bcc,
                                 &fields.attachments, &fields.unused,  &fields.text};
    qsizetype from = 0;
    for (QByteArray* field : order) {
        // A field without its terminator ends the loop, so it and the fields after it stay empty.
        const qsizetype end = argument.indexOf(FieldEnd, from);
        if (end < 0)
            break;
        *field = argument.mid(from, end - from);
        from = end + 1;
    }
    return fields;
}

int SplitToList(const QByteArray& text, QByteArrayList& list, char separator, const QByteArray& prefix)
{
    list.clear();
    // Doubled separators add nothing: "a,,b" gives two entries.
    for (const QByteArray& piece : text.split(separator))
        if (!piece.isEmpty())
            list.append(prefix + piece);
    return int(list.size());
}

} // namespace MailArgument
