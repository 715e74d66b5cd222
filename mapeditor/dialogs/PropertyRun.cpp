#include "PropertyRun.h"

#include "ControlIds.h"
#include "ItemTextCommands.h"
#include "LvObject.h"
#include "MessageBox.h"

CommonValues CommonFrom(const CLvObject& object, bool normalise)
{
    const MapRect r = normalise ? object.rect.Normalized() : object.rect;
    CommonValues v;
    v.id = object.ID;
    v.x = r.left;
    v.y = r.top;
    v.width = int(r.Width());
    v.height = int(r.Height());
    v.securityExempt = object.securityexempt;
    v.tabStop = object.tabstop;
    v.enabled = object.enabled;
    v.visible = object.visible;
    return v;
}

void CommonTo(CLvObject& object, const CommonValues& v)
{
    object.ID = v.id;
    object.rect = MapRect{v.x, v.y, v.x + v.width, v.y + v.height};
    object.securityexempt = v.securityExempt;
    object.tabstop = v.tabStop;
    object.enabled = v.enabled;
    object.visible = v.visible;
}

void ApplyFocusMode(PropertyDialog& dialog, int mode)
{
    if (mode == 1)
        dialog.focusRequest = ControlId::Id;
    else if (mode == 2)
        dialog.focusRequest = ControlId::ItemText;
}

bool RunPropertyDialog(PropertyDialog& dialog, CLvObject& object, PropertyContext& context,
                       const std::function<bool()>& needsText,
                       const std::function<QByteArray()>& fallbackText)
{
    ConnectOwnerCommands(dialog, object, context);
    dialog.SetChildRunner(context.run);
    for (;;) {
        if (context.run(dialog) != QDialog::Accepted)
            return false;
        const bool described = !object.GetHelpText().isEmpty() || !object.description.isEmpty() ||
                               (fallbackText && !fallbackText().isEmpty());
        if (!needsText || !needsText() || described)
            return true;
        MessageBox::show(QStringLiteral("You must setup help text and/or the description for this object"),
                         MessageBox::Ok, MessageBox::Warning, context.parent);
    }
}
