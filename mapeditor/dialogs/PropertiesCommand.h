#pragma once

#include <QString>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "PropertyContext.h"

class QAction;
class QMenu;
class QWidget;
class UndoStack;

// The editing view's Properties command: with one object selected its
// property dialog, with none (unless objectsOnly) the Map Properties
// dialog, with more the message "You have more than one object
// selected.". A confirmed dialog becomes one undo step, described by the
// kind text (or "map") and " properties", and marks the map modified; a
// cancelled one leaves the map and the undo list as they were.
bool EditSelectionProperties(const std::vector<CLvObject*>& selection, UndoStack& undo,
                             PropertyContext& context, bool objectsOnly);

// The view's Help Text and Description commands: exactly one selected.
bool EditSelectionItemText(int command, const std::vector<CLvObject*>& selection, PropertyContext& context);

// The property commands of the editor window: the View menu's
// "&Properties ...", "&Help Text ..." and "&Description ..." and a double
// click in the view. changed runs after each confirmed edit.
struct PropertyCommandHooks
{
    std::function<std::vector<CLvObject*>()> selection;
    std::function<void()> changed;
    std::function<bool(const QByteArray& name, int source, QByteArray* data)> fetchImage;
    PropertyContext::ServerChooser chooseOnServer;
};
// The context of a property edit opened over the view.
PropertyContext PropertyContextFor(QWidget* view, EditDocument& document, const PropertyCommandHooks& hooks);
// The properties of the selection (of the map when nothing is selected,
// unless objectsOnly: the Enter key and the right button).
void RunSelectionProperties(QWidget* view, EditDocument& document, UndoStack& undo,
                            const PropertyCommandHooks& hooks, bool objectsOnly);
// The editor's command ids of the three menu items.
inline constexpr int kPropertiesCommand = 42875;
inline constexpr int kHelpTextCommand = 42940;
inline constexpr int kDescriptionCommand = 42964;
// Returns the menu items with their command ids.
std::vector<std::pair<int, QAction*>> InstallPropertyCommands(QMenu* viewMenu, QWidget* view,
                                                              EditDocument& document, UndoStack& undo,
                                                              PropertyCommandHooks hooks);
