// The main frame's option, screen-print and target commands. Their
// handlers are the session window's; the frame only carries the items.
#include "MainFrame.h"

#include "FrameIds.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

// Returns the action it was given, so calls can be nested around AddCommand. Qt flips the mark
// before it emits triggered, so a handler sees the new state.
QAction* Checkable(QAction* action)
{
    action->setCheckable(true);
    return action;
}

// The key works through setShortcut; the text after the tab in a caption is only displayed. A
// change of key has to be made in both places.
QAction* WithKey(QAction* action, const QKeySequence& key)
{
    action->setShortcut(key);
    return action;
}

} // namespace

void CMainFrame::AddFileCommands(QMenu* file)
{
    Checkable(AddCommand(file, QStringLiteral("&Disable Workstation Printer"),
                         FrameId::DisableWorkstationPrinter));
    QMenu* print = file->addMenu(QStringLiteral("Screen Print"));
    Checkable(AddCommand(print, QStringLiteral("&Black and White"), FrameId::PrintBlackAndWhite));
    Checkable(AddCommand(print, QStringLiteral("Dialog Every Time"), FrameId::PrintDialogEveryTime));
}

void CMainFrame::AddViewCommands(QMenu* view)
{
    view->addSeparator();
    AddCommand(view, QStringLiteral("&Colors"), FrameId::ViewColors);
    AddCommand(view, QStringLiteral("&Font"), FrameId::ViewFont);
    // No action group joins the two cursor items here, so Qt does not clear one when the other is
    // checked.
    Checkable(AddCommand(view, QStringLiteral("&Line Cursor"), FrameId::LineCursor));
    Checkable(AddCommand(view, QStringLiteral("&Block Cursor"), FrameId::BlockCursor));
    WithKey(AddCommand(view, QStringLiteral("&Wallpaper\tCtrl+Shift+B"), FrameId::Wallpaper),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    // The toolbar is not offered.
    QAction* toolbar = Checkable(AddCommand(view, QStringLiteral("&Toolbar"), FrameId::ViewToolbar));
    toolbar->setEnabled(false);
}

void CMainFrame::AddToolCommands(QMenu* tools)
{
    tools->addSeparator();
    AddCommand(tools, QStringLiteral("&Options"), FrameId::Options);
    Checkable(AddCommand(tools, QStringLiteral("Receive &Updates Automatically"), FrameId::AutoUpdate));
    WithKey(AddCommand(tools, QStringLiteral("&Change Folder...\tCtrl+Shift+D"), FrameId::ChangeFolder),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    WithKey(Checkable(AddCommand(tools, QStringLiteral("Show &Map Events\tCtrl+Shift+X"),
                                 FrameId::ToggleShowMapEvents)),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    WithKey(AddCommand(tools, QStringLiteral("System Management &Dashboard\tCtrl+Alt+M"),
                       FrameId::SystemDashboard),
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
}

void CMainFrame::AddHelpCommands(QMenu* help)
{
    AddCommand(help, QStringLiteral("&Online Help"), FrameId::OnlineHelp);
    // UpdateChartCartBar looks this action up by its id and puts the same object on the toolbar,
    // so the menu item and the button share one trigger and one enabled state.
    AddCommand(help, QStringLiteral("Physicians &Web"), FrameId::PhysiciansWeb);
    AddCommand(help, QStringLiteral("TORV &User Areas"), FrameId::UserAreas);
    help->addSeparator();
}

// Can be called repeatedly: each button is compared with what the toolbar already holds, so a
// second call with the same arguments adds nothing.
void CMainFrame::UpdateChartCartBar(bool physiciansWeb, bool screenKeyboard)
{
    if (!reBar || !chartCartToolBar)
        return;
    QAction* web = FindCommand(FrameId::PhysiciansWeb);
    const bool hasWeb = chartCartToolBar->actions().contains(web);
    // Inserts before the first action, which keeps this button ahead of the keyboard one. On an
    // empty toolbar value(0) is null and insertAction appends. Removal only detaches the action,
    // which stays in its menu.
    if (web && physiciansWeb && !hasWeb)
        chartCartToolBar->insertAction(chartCartToolBar->actions().value(0), web);
    else if (web && !physiciansWeb && hasWeb)
        chartCartToolBar->removeAction(web);
    // The keyboard action belongs to the toolbar and is found again by its object name, the id as
    // text. Deleting it also takes it off the toolbar, and deleting null does nothing.
    QAction* keyboard = chartCartToolBar->findChild<QAction*>(QString::number(FrameId::ScreenKeyboard));
    if (screenKeyboard && !keyboard) {
        keyboard = chartCartToolBar->addAction(QStringLiteral("On Screen Keyboard"));
        keyboard->setParent(chartCartToolBar);
        keyboard->setObjectName(QString::number(FrameId::ScreenKeyboard));
        keyboard->setData(FrameId::ScreenKeyboard);
    } else if (!screenKeyboard) {
        delete keyboard;
    }
    // A widget inside a QToolBar is shown or hidden through its action, not by its own setVisible.
    // With station function 1 and only the keyboard wanted the band shows; with function 2 it
    // stays hidden, though its buttons were still updated.
    for (QAction* band : reBar->actions())
        if (reBar->widgetForAction(band) == chartCartToolBar)
            band->setVisible(m_stationFunction == 1 && (physiciansWeb || screenKeyboard));
}
