/*
 * Reads and writes one column record, with the fields in the same order both ways.
 */
#include "XColumnHeaders.h"

#include "Archive.h"

void CNewXColumnHeaders::Serialize(Archive& ar, bool withJustify)
{
    if (ar.IsStoring()) {
        ar.WriteInt(2);
        ar.WriteString(title);
        ar.WriteInt(pixels);
        ar.WriteInt(type);
        if (withJustify) {
            ar.WriteInt(justify);
            ar.WriteString(pic);
        }
        return;
    }
    storedVersion = ar.ReadInt();
    title = ar.ReadString();
    pixels = ar.ReadInt();
    type = ar.ReadInt();
    if (withJustify) {
        justify = ar.ReadInt();
        // A version 1 record ends at justify; reading pic there would eat into the data that
        // follows.
        if (storedVersion > 1)
            pic = ar.ReadString();
    }
}
