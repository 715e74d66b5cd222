#pragma once

#include "PropertyDialog.h"

// "Item Help Text" and "Item Description": one multi-line text; Enter
// inside it starts a new line.
class ItemTextDialog : public PropertyDialog
{
    Q_OBJECT
public:
    enum Kind { HelpText, Description };
    ItemTextDialog(Kind kind, QWidget* parent);

    QByteArray text;
};
