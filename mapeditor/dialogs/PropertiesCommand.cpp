/*
 * Runs the property dialogs for the view's selection and turns a confirmed one into an undo step.
 * The menu item and the double click share one lambda that calls RunSelectionProperties, which
 * builds a fresh context, asks the hooks for the current selection and hands both to
 * EditSelectionProperties. The two item text commands take the same context and hooks but go
 * through EditSelectionItemText. Document, undo stack and view are held by reference or pointer,
 * so they must outlive the installed commands.
 */
#include "PropertiesCommand.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

#include "ControlIds.h"
#include "EditDocument.h"
#include "ItemTextCommands.h"
#include "LvObject.h"
#include "MapPropDlg.h"
#include "MessageBox.h"
#include "ObjectProperties.h"
#include "UndoStack.h"

bool EditSelectionProperties(const std::vector<CLvObject*>& selection, UndoStack& undo,
                             PropertyContext& context, bool objectsOnly)
{
    // This test comes before the one for objectsOnly, so the message appears for either value of
    // it.
    if (selection.size() > 1) {
        MessageBox::show(QStringLiteral("You have more than one object selected."), MessageBox::Ok,
                         MessageBox::Information, context.parent);
        return false;
    }
    if (selection.empty() && objectsOnly)
        return false;
    // Taken before the dialog runs, because a confirmed edit writes straight into the object or
    // map; after Cancel the snapshot is simply dropped.
    const QByteArray snapshot = undo.TakeSnapshot();
    QString description;
    bool changed = false;
    if (selection.empty()) {
        description = QStringLiteral("map");
        changed = EditMapProperties(context);
    } else {
        CLvObject* object = selection.front();
        description = QString::fromLatin1(object->kindText);
        // A copy takes the dominant object, so the caller's context does not keep a pointer to it
        // after the edit.
        PropertyContext inner = context;
        inner.dominant = object;
        changed = EditPropertiesCheckId(*object, inner, 0);
    }
    if (!changed)
        return false;
    undo.RecordUndo(description + QStringLiteral(" properties"), snapshot);
    context.document.SetModifiedFlag(true);
    return true;
}

bool EditSelectionItemText(int command, const std::vector<CLvObject*>& selection, PropertyContext& context)
{
    return selection.size() == 1 && EditItemText(command, *selection.front(), context);
}

namespace {

// A double click in the view opens the properties of the selection that
// its first click made (of the map when that click selected nothing).
class DoubleClickProperties : public QObject
{
public:
    DoubleClickProperties(QObject* parent, std::function<void()> open)
        : QObject(parent), m_open(std::move(open))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_open();
            // Consuming the event keeps the view from handling the same double click; other
            // buttons and events pass through.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

} // namespace

PropertyContext PropertyContextFor(QWidget* view, EditDocument& document, const PropertyCommandHooks& hooks)
{
    // The top-level window becomes the parent of the dialogs. The dominant object stays null here,
    // and the runner and pickers keep their defaults.
    PropertyContext context(document, view->window());
    context.fetchImage = hooks.fetchImage;
    context.chooseOnServer = hooks.chooseOnServer;
    return context;
}

void RunSelectionProperties(QWidget* view, EditDocument& document, UndoStack& undo,
                            const PropertyCommandHooks& hooks, bool objectsOnly)
{
    PropertyContext context = PropertyContextFor(view, document, hooks);
    // The selection hook must be set, since calling an empty std::function throws; the changed
    // hook may be empty.
    if (EditSelectionProperties(hooks.selection(), undo, context, objectsOnly) && hooks.changed)
        hooks.changed();
    view->update();
}

std::vector<std::pair<int, QAction*>> InstallPropertyCommands(QMenu* viewMenu, QWidget* view,
                                                              EditDocument& document, UndoStack& undo,
                                                              PropertyCommandHooks hooks)
{
    // The hooks are copied into the lambda, as the parameter is gone by the time a command runs.
    auto properties = [view, &document, &undo, hooks] {
        RunSelectionProperties(view, document, undo, hooks, false);
    };
    std::vector<std::pair<int, QAction*>> commands;
    commands.emplace_back(kPropertiesCommand,
                          viewMenu->addAction(QStringLiteral("&Properties ..."),
                                              QKeySequence(QStringLiteral("Alt+Return")), view, properties));
    // Each entry pairs the control id that EditItemText receives as its command with the menu id
    // returned to the caller.
    for (auto [command, menuId, text] :
         {std::tuple{ControlId::HelpTextButton, kHelpTextCommand, "&Help Text ..."},
          std::tuple{ControlId::DescriptionButton, kDescriptionCommand, "&Description ..."}}) {
        // The init capture of command is needed because C++17 lambdas cannot capture a structured
        // binding directly.
        QAction* action =
            viewMenu->addAction(QString::fromLatin1(text), view, [=, &document, command = command] {
                PropertyContext context = PropertyContextFor(view, document, hooks);
                if (EditSelectionItemText(command, hooks.selection(), context) && hooks.changed)
                    hooks.changed();
            });
        // The selection can change between two openings of the menu, so the enabled state is
        // worked out each time it is about to show.
        QObject::connect(viewMenu, &QMenu::aboutToShow, action,
                         [action, hooks] { action->setEnabled(hooks.selection().size() == 1); });
        commands.emplace_back(menuId, action);
    }
    // The view owns the filter as its parent, so both go together.
    view->installEventFilter(new DoubleClickProperties(view, properties));
    return commands;
}
