/*
 * Copies the common values between an object and a dialog, and drives a dialog to a final answer.
 * A caller fills the dialog, runs it through RunPropertyDialog and, on true, stores the dialog's
 * values in the object itself. Texts and fonts stored while the dialog is open are covered by
 * snapshots taken before the first run, so a Cancel after several rounds still returns to the
 * starting state.
 */
#include "PropertyRun.h"

#include "ControlIds.h"
#include "EditDocument.h"
#include "ItemTextCommands.h"
#include "LvObject.h"
#include "MessageBox.h"

CommonValues CommonFrom(const CLvObject& object, bool normalise)
{
    // Works on a copy, so an inverted rectangle with left 50 and right 20 is shown from x 20 while
    // the object keeps its edges until CommonTo.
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
    // The far edges are derived: x 10 with width 30 gives a right edge of 40.
    object.rect = MapRect{v.x, v.y, v.x + v.width, v.y + v.height};
    object.securityexempt = v.securityExempt;
    object.tabstop = v.tabStop;
    object.enabled = v.enabled;
    object.visible = v.visible;
}

void ApplyFocusMode(PropertyDialog& dialog, int mode)
{
    // Other modes leave the request as it was, by default 0 for none.
    if (mode == 1)
        dialog.focusRequest = ControlId::Id;
    else if (mode == 2)
        dialog.focusRequest = ControlId::ItemText;
}

namespace {

// What a dialog stores into an object before OK: the texts of the Help
// Text and Description buttons and of a caption or text field, and a font
// chosen through "Custom". Cancel puts them back.
class StoredAtOnce
{
public:
    // The modified flag is read here too, so construct this before the dialog can change anything.
    StoredAtOnce(CLvObject& object, EditDocument& document)
        : m_object(object), m_document(document), m_helpText(object.GetHelpText()),
          m_description(object.description), m_font(object.logFont), m_modified(document.IsModified())
    {
    }
    void Restore() const
    {
        m_object.SetHelpText(m_helpText);
        m_object.description = m_description;
        m_object.logFont = m_font;
        m_document.SetModifiedFlag(m_modified);
    }

private:
    CLvObject& m_object;
    EditDocument& m_document;
    QByteArray m_helpText;
    QByteArray m_description;
    LogFont m_font;
    bool m_modified;
};

} // namespace

bool RunPropertyDialog(PropertyDialog& dialog, CLvObject& object, PropertyContext& context,
                       const std::function<bool()>& needsText,
                       const std::function<QByteArray()>& fallbackText)
{
    ConnectOwnerCommands(dialog, object, context);
    dialog.SetChildRunner(context.run);
    dialog.SetPickers(context.pickers);
    CLvObject* target = context.dominant ? context.dominant : &object;
    // The description buttons may write to the dominant object instead of the edited one, so both
    // are saved; when they are the same object, the two snapshots are equal and restoring twice
    // does no harm.
    const StoredAtOnce edited(object, context.document);
    const StoredAtOnce described(*target, context.document);
    for (;;) {
        if (context.run(dialog) != QDialog::Accepted) {
            described.Restore();
            edited.Restore();
            return false;
        }
        // Read after OK, so texts stored during this run and the dialog's accepted values count.
        const bool described = !object.GetHelpText().isEmpty() || !object.description.isEmpty() ||
                               (fallbackText && !fallbackText().isEmpty());
        if (!needsText || !needsText() || described)
            return true;
        MessageBox::show(QStringLiteral("You must setup help text and/or the description for this object"),
                         MessageBox::Ok, MessageBox::Warning, context.parent);
    }
}
