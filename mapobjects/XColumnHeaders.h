#pragma once

#include <QByteArray>

class Archive;

// A typed column of an XList: 0 label, 1 combo box, 2 check box, 3 edit
// control, 4 image, 5 date/time; justify 0 left, 1 right, 2 centre; pic
// the picture clause of an edit column. Old records stop after the type.
struct CNewXColumnHeaders
{
    enum Type { Label = 0, Combo = 1, Check = 2, Edit = 3, Image = 4, Date = 5 };

    QByteArray title;
    int pixels = 0;
    int type = Label;
    int storedVersion = 2;
    int justify = 0;
    QByteArray pic;

    // withJustify: the newer record with justify and pic.
    void Serialize(Archive& ar, bool withJustify);
    bool operator==(const CNewXColumnHeaders&) const = default;
};
