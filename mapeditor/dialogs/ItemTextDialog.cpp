/*
 * Sets up one text area in a dialog whose number, title and control id depend on the kind of text.
 */
#include "ItemTextDialog.h"

#include <QPlainTextEdit>

#include "ControlIds.h"

ItemTextDialog::ItemTextDialog(Kind kind, QWidget* parent)
    : PropertyDialog(kind == HelpText ? 2171 : 2194,
                     kind == HelpText ? QStringLiteral("Item Help Text") : QStringLiteral("Item Description"),
                     parent)
{
    QPlainTextEdit* edit =
        NewTextArea(kind == HelpText ? ControlId::ItemText : ControlId::Description, AddRow());
    // Tab moves on to the next control instead of being typed into the text.
    edit->setTabChangesFocus(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BindText(edit, &text);
}
