#pragma once

// Map archives written by hand from the archive layout.

#include "MapFixtures.h"

struct HandHeader
{
    int version = 10;
    int left = 0, top = 0, right = 640, bottom = 480;
    int fontHeight = -16;
    QByteArray helpserver = "http://help/menu.htm";
    int designWidth = 800, designHeight = 600;
    QByteArray description = "Clinical menu";
    QByteArray appcode = "lab";
    int cutAfter = -1; // bytes of the header kept; -1 keeps all
};

inline QByteArray HeaderBytes(const HandHeader& h)
{
    ByteBuilder b;
    b.Int(h.version).Ints({h.left, h.top, h.right, h.bottom});
    b.Font(h.fontHeight, 400, "Arial");
    b.Int(10).Str(h.helpserver);
    b.Int(1);                 // notifyfocus
    b.Int(0).Str("");         // savePS, psfile
    b.Int(0);                 // backdrop present
    b.Ints({0, 0});           // backdrop size
    b.Int(1);                 // printoption
    b.Int(5).Int(0);          // view part: version, no palette
    b.Ints({h.designWidth, h.designHeight});
    b.Ints({0x00E6E6E6, -1, 0});
    b.Str(h.description);
    b.Int(1);                 // scrollbars
    b.Str(h.appcode).Str("CUST").Int(0);
    return h.cutAfter < 0 ? b.bytes : b.bytes.left(h.cutAfter);
}

inline CommonFields WithId(int id)
{
    CommonFields c;
    c.id = id;
    return c;
}

// A rectangle (ID 1) and a line (ID 2); with unknown set, a third object of
// a class no reader knows (ID 3).
inline QByteArray ObjectListBytes(bool unknown)
{
    ByteBuilder b;
    b.Word(unknown ? 3 : 2).NewClass("CLvRect");
    BeginRecord(b, WithId(1));
    RectPart(b).Close();
    b.NewClass("CLvLine");
    BeginRecord(b, WithId(2));
    LinePart(b).Close();
    if (unknown) {
        b.NewClass("CLvGadget");
        BeginRecord(b, WithId(3));
        RectPart(b);
        b.Open().Ints({5, 1, 2, 3}).Close();
        b.Close();
    }
    return b.bytes;
}

inline QByteArray MapBytes(bool unknown = true, const HandHeader& header = {})
{
    return ObjectListBytes(unknown) + HeaderBytes(header);
}
