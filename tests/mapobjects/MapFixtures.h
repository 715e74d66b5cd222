/*
 * Writes map records by hand, so that the readers are tested against a layout stated apart from
 * the code that writes maps. BeginRecord opens a record and writes the common part; the caller
 * then adds class parts such as RectPart, from base class to derived, and closes the outer block.
 * The field structs hold values that a test changes where it needs to.
 */
#pragma once

#include "ByteBuilder.h"

// The common part of a map record, written by hand from its layout.
struct CommonFields
{
    int version = 18;
    int left = 10, top = 20, right = 110, bottom = 70;
    int weight = 2;
    int color = 0x00123456;
    int trackerStyle = 12; // versions below 7
    int id = 42;
    int group = 3;
    int tabctrlid = 0, tabctrlindex = 0;
    int clickoption = 1;
    QByteArray helptext = "help";
    int printoption = -1;
    int helptextoption = 2;
    int checkserver = 0;
    int origresX = 1024, origresY = 768;
    // Four times -1 means no neighbour; CLvObject::Offset leaves such a rectangle unmoved.
    int neighbor[4] = {-1, -1, -1, -1};
    int bordercolor = -1, mouseovercolor = -1;
    QByteArray description = "desc";
    int securityexempt = 0, tabstop = 1, mochangetext = 1, enabled = 1, visible = 1;
    QByteArray extraCommon; // bytes of a newer writer after visible
};

// Opens the outer block and writes the common part; the caller writes the
// class parts and closes the outer block.
inline ByteBuilder& BeginRecord(ByteBuilder& b, const CommonFields& c)
{
    b.Open().Int(c.version).Ints({c.left, c.top, c.right, c.bottom, c.weight, c.color});
    const int v = c.version;
    // From version 7 the remaining common fields sit in an inner block of their own. Older records
    // have trackerStyle here and no inner block.
    if (v < 7)
        b.Int(c.trackerStyle);
    else
        b.Open();
    // The version steps are cumulative and their order is the byte order. A version 5 record, for
    // example, ends its common part with clickoption and has no help text.
    b.Int(c.id);
    if (v >= 3)
        b.Int(c.group);
    if (v >= 4)
        b.Ints({c.tabctrlid, c.tabctrlindex});
    if (v >= 5)
        b.Int(c.clickoption);
    if (v >= 6)
        b.Str(c.helptext);
    if (v >= 8)
        b.Int(c.printoption);
    if (v >= 9)
        b.Int(c.helptextoption);
    if (v >= 10)
        b.Int(c.checkserver);
    if (v >= 11)
        b.Ints({c.origresX, c.origresY});
    if (v >= 12)
        b.Ints({c.neighbor[0], c.neighbor[1], c.neighbor[2], c.neighbor[3]});
    if (v >= 13)
        b.Ints({c.bordercolor, c.mouseovercolor});
    if (v >= 14)
        b.Str(c.description);
    if (v >= 15)
        b.Int(c.securityexempt);
    if (v >= 16)
        b.Int(c.tabstop);
    if (v >= 17)
        b.Int(c.mochangetext);
    if (v >= 18)
        b.Ints({c.enabled, c.visible});
    // Written before the inner block closes, so from version 7 on its end takes in these bytes and
    // a reader can skip them.
    b.Raw(c.extraCommon);
    if (v >= 7)
        b.Close();
    return b;
}

// The rectangle's class part of version 2.
inline ByteBuilder& RectPart(ByteBuilder& b, int transparent = 0, int bgcolor = 0x00FFFFFF,
                             int defaultbg = -1)
{
    // The leading 2 is the part's version; the block is complete, so parts can be chained.
    return b.Open().Ints({2, transparent, bgcolor, defaultbg}).Close();
}

// The text area's class part of version 13.
struct TextFields
{
    QByteArray text = "Hello";
    int height = -12, weight = 700;
    QByteArray face = "Arial";
    int horzalign = 1, vertalign = 2, hastext = 1, textcolor = 0x000000FF, taweight = 2;
    int clickflag = 0, changecolormouse = 1, mouseOverColor = 0x0000FF00, sendmoevent = 1;
    int defaultfont = -1, defmobg = -1, mobgcolor = 0x00EEEEEE, defmobd = -1,
        mobdcolor = 0x00111111, changemobg = 1, changemobd = 0, sendhovertabs = 0;
};

inline ByteBuilder& TextPart13(ByteBuilder& b, const TextFields& t)
{
    b.Open().Int(13).Str(t.text).Font(t.height, t.weight, t.face);
    // These 17 integers follow the font in stored order, so reordering them changes the record.
    b.Ints({t.horzalign, t.vertalign, t.hastext, t.textcolor, t.taweight, t.clickflag,
            t.changecolormouse, t.mouseOverColor, t.sendmoevent, t.defaultfont, t.defmobg,
            t.mobgcolor, t.defmobd, t.mobdcolor, t.changemobg, t.changemobd, t.sendhovertabs});
    return b.Close();
}

inline ByteBuilder& LinePart(ByteBuilder& b)
{
    // Holds nothing but its version, 1.
    return b.Open().Int(1).Close();
}
