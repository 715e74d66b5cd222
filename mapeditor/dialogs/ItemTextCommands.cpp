/*
 * Edits an object's help text or description in a small dialog of its own, and lets an open
 * property dialog launch that editor. Texts accepted there go straight into the object,
 * independently of how the property dialog ends.
 */
#include "ItemTextCommands.h"

#include "ControlIds.h"
#include "EditDocument.h"
#include "ItemTextDialog.h"
#include "LvObject.h"

bool EditItemText(int command, CLvObject& object, PropertyContext& context)
{
    // Any command other than the help text one is treated as the description.
    const bool help = command == ControlId::HelpTextButton;
    ItemTextDialog dialog(help ? ItemTextDialog::HelpText : ItemTextDialog::Description, context.parent);
    // the description as the map shows it: a caption or text stands in
    // for one never entered
    dialog.text = help ? object.GetHelpText() : object.GetDescription();
    if (context.run(dialog) != QDialog::Accepted)
        return false;
    if (help)
        object.SetHelpText(dialog.text);
    else
        object.description = dialog.text;
    context.document.SetModifiedFlag(true);
    return true;
}

void ConnectOwnerCommands(PropertyDialog& dialog, CLvObject& edited, PropertyContext& context)
{
    // Chosen once, when connecting. The lambdas keep this pointer and a reference to the context,
    // so both must outlive the dialog's use of them.
    CLvObject* target = context.dominant ? context.dominant : &edited;
    dialog.SetOwnerCommand([target, &context, &dialog](int command) {
        // A copy, so that the nested dialog gets this one as parent without changing the caller's
        // context.
        PropertyContext inner = context;
        inner.parent = &dialog;
        EditItemText(command, *target, inner);
    });
    dialog.SetDescribe([target, &context](const QByteArray& text) {
        target->description = text;
        context.document.SetModifiedFlag(true);
    });
}
