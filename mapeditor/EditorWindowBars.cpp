// The editor window's View menu, toolbars, status bar and placement.
#include "EditorWindow.h"

#include <QActionGroup>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "EditView.h"
#include "GridOptsDlg.h"
#include "MessageBox.h"
#include "SelectIdDlg.h"
#include "ToolbarIcons.h"

namespace {

// Builds the View, Select and Help menus, the drawing-order commands, the toolbars and the status
// bar, and saves and restores their layout with the window's placement. Each command is registered
// under its number in one table, and the toolbars pick their buttons from that table, so the menus
// have to be built before the bars. Check marks and enabled states are read from the view,
// document or controller when a menu opens or a command has run, rather than kept here.
constexpr char kBarState[] = "BarState";

struct BarButton
{
    int id; // 0: separator
};

// The standard toolbar: New, Open, Save | Cut, Copy, Paste | Undo, Redo |
// Properties, Help text, Description | Backdrop, Map, Alternate |
// Description report | Print, About.
constexpr int kStandardButtons[] = {57600, 57601, 57603, 0,     57635, 57634, 57637, 0,
                                    42891, 42892, 0,     42875, 42940, 42964, 0,     42944,
                                    42945, 42947, 0,     42881, 0,     57607, 57664};
constexpr int kAlignmentButtons[] = {42902, 42903, 42904, 42905, 0,     42906, 42907,
                                     0,     42908, 42909, 0,     42910, 42911, 42912};
constexpr int kResourceButtons[] = {42771, 42775, 42777, 42782, 42783, 42778,
                                    42779, 42781, 42786, 42789, 42780, 42787,
                                    42788, 42784, 42790, 42785, 0,     42776};

} // namespace

// Registers an action under its id, replacing an earlier one with the same id, and returns it so
// that calls can be chained. The state update is queued because some handlers, such as those of
// the object tools, are connected after this call; a direct connection would run before them and
// see the old state.
QAction* EditorWindow::command(int id, QAction* action)
{
    action->setObjectName(QString::number(id));
    m_commands.insert(id, action);
    // whatever a command did, the other commands' states follow
    connect(action, &QAction::triggered, this, &EditorWindow::updateCommandStates, Qt::QueuedConnection);
    return action;
}

// Needs m_view, which receives several of the commands. It also creates m_toolbarsMenu, which
// addToolBars() fills, so it has to run before that. The menu is returned so that further commands
// can be added to it.
QMenu* EditorWindow::addViewMenu()
{
    QMenu* view = menuBar()->addMenu(tr("&View"));
    // Adds a checkable command whose mark follows isOn(). Qt flips the mark by itself on a click,
    // so it is read again after the slot has run, and once more at each opening of the menu in
    // case the option changed elsewhere. setChecked() does not emit triggered, so this cannot
    // loop.
    auto toggle = [this, view](int id, const QString& text, const QString& tip, auto slot, auto isOn) {
        QAction* a = command(id, view->addAction(text, m_view, slot));
        a->setStatusTip(tip);
        a->setCheckable(true);
        a->setChecked(isOn());
        connect(view, &QMenu::aboutToShow, a, [a, isOn] { a->setChecked(isOn()); });
        connect(a, &QAction::triggered, a, [a, isOn] { a->setChecked(isOn()); });
        return a;
    };
    toggle(42939, tr("&Margins"), tr("Outline margins"), &EditView::OnViewMargins,
           [this] { return m_view->Options().showMargins != 0; });
    toggle(42944, tr("&Backdrop"), tr("Backdrop"), &EditView::OnViewBackdrop,
           [this] { return m_view->Options().showBackdrop != 0; });
    toggle(42945, tr("M&ap"), tr("View map"), &EditView::OnViewMap,
           [this] { return m_view->Options().showMap != 0; });
    QAction* alternate =
        command(42947, view->addAction(tr("A&lternate"), m_view, &EditView::OnViewAlternate));
    alternate->setStatusTip(tr("Alternate Map and Backdrop"));
    // Alternate can change both options without their own commands being triggered. Their toolbar
    // buttons stay in sight while the menu is closed, so the marks are set here at once.
    connect(alternate, &QAction::triggered, this, [this] {
        m_commands.value(42944)->setChecked(m_view->Options().showBackdrop);
        m_commands.value(42945)->setChecked(m_view->Options().showMap);
    });
    QAction* ids = toggle(42962, tr("Sho&w All IDs"), QString(), &EditView::OnShowAllIds,
                          [this] { return m_view->ShowAllIds(); });
    connect(view, &QMenu::aboutToShow, ids,
            [this, ids] { ids->setEnabled(!m_document.Objects().IsEmpty()); });
    toggle(42878, tr("&Grid"), tr("Show grid"), [this] {
        GridOptions grid = m_view->Grid();
        grid.showGrid = !grid.showGrid;
        m_view->SetGridOptions(grid);
    }, [this] { return m_view->Grid().showGrid != 0; });
    // Grid settings reach the view through the callback handed to the dialog. The preview choice
    // is stored on OK alone; Cancel leaves the stored one as it was.
    command(42879, view->addAction(tr("G&rid Options ..."), this, [this] {
        CGridOptsDlg dialog(m_view->Grid(), m_profile.GetInt("Options", "PreviewGridOpts", 0) != 0,
                            [this](const GridOptions& grid) { m_view->SetGridOptions(grid); }, this);
        if (dialog.exec() == QDialog::Accepted)
            m_profile.WriteInt("Options", "PreviewGridOpts", dialog.Preview() ? 1 : 0);
    }));
    view->addSeparator();
    QAction* report = command(42881, view->addAction(tr("&Create Description Report"), this,
                                                     &EditorWindow::OnCreateDescriptionReport));
    report->setStatusTip(tr("Display Description Report"));
    QAction* options = command(42876, view->addAction(tr("&Options ..."), this, &EditorWindow::OnOptions));
    options->setStatusTip(tr("Options"));
    m_toolbarsMenu = view->addMenu(tr("&Toolbars"));
    return view;
}

void EditorWindow::addSelectMenu()
{
    QMenu* select = menuBar()->addMenu(tr("&Select"));
    // Wraps each selection command so that the view is repainted after it has run; the handlers
    // passed in need not do so themselves.
    auto add = [this, select](int id, const QString& text, const QKeySequence& keys, auto run) {
        QAction* a = command(id, select->addAction(text, keys, this, [this, run] {
            run();
            m_view->viewport()->update();
        }));
        return a;
    };
    QAction* all = add(42934, tr("&All"), QKeySequence(QStringLiteral("Ctrl+A")),
                       [this] { m_controller.SelectAll(); });
    QAction* none = add(42935, tr("&Deselect"), QKeySequence(QStringLiteral("Ctrl+D")),
                        [this] { m_controller.ClearSelection(); });
    QAction* inverse = add(42936, tr("&Inverse"), QKeySequence(QStringLiteral("Shift+Ctrl+I")),
                           [this] { m_controller.SelectInverse(); });
    QAction* specific = add(42968, tr("&Specific ID"), QKeySequence(), [this] { OnSelectSpecificId(); });
    // Deselect depends on there being a selection, the other three on the map having objects.
    connect(select, &QMenu::aboutToShow, this, [this, all, none, inverse, specific] {
        const bool objects = !m_document.Objects().IsEmpty();
        for (QAction* a : {all, inverse, specific})
            a->setEnabled(objects);
        none->setEnabled(!m_controller.Selection().empty());
    });
}

void EditorWindow::OnSelectSpecificId()
{
    CSelectIDDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_controller.SelectSpecificId(dialog.Id());
    m_view->viewport()->update();
}

void EditorWindow::addOrderCommands(QMenu* layout)
{
    using Order = EditController::Order;
    const struct
    {
        int id;
        const char* text;
        Order order;
    } commands[] = {
        {42885, "Push backward", Order::PushBackward},
        {42886, "Pull forward", Order::PullForward},
        {42889, "Pull to foreground", Order::PullToForeground},
        {42890, "Push to background", Order::PushToBackground},
    };
    for (const auto& c : commands) {
        // Copied out of the table because the handlers outlive this function, while the table and
        // the loop's reference into it do not.
        const Order order = c.order;
        QAction* a = command(c.id, layout->addAction(tr(c.text), this, [this, order] {
            if (m_controller.MoveInDrawingOrder(order))
                updateTitle();
            m_view->viewport()->update();
        }));
        // Both forward commands share one test and both backward commands the other, asked again
        // at each opening of the menu because selection and order change in between.
        const bool forward = order == Order::PullForward || order == Order::PullToForeground;
        connect(layout, &QMenu::aboutToShow, a, [this, a, forward] {
            a->setEnabled(forward ? m_controller.CanMoveForward() : m_controller.CanMoveBackward());
        });
    }
}

void EditorWindow::addHelpMenu()
{
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    command(57664, help->addAction(tr("&About LvEdit..."), this, [this] {
        MessageBox::showCaptioned(QStringLiteral("About LvEdit"),
                                  QStringLiteral("LvEdit\nLvEdit Version 17.0.16"), MessageBox::Ok,
                                  MessageBox::Information, this);
    }));
}

// Runs after the menus: it looks up their actions, needs m_toolbarsMenu and connects to m_view.
// Inside, the order is tools, placeholders, bars, saved state, each step relying on the ones
// before it.
void EditorWindow::addToolBars()
{
    m_tools = new QActionGroup(this);
    m_tools->setExclusive(true);
    for (int id = kFirstTool; id <= kLastTool; ++id) {
        // The result is used without a null test, so each id from kFirstTool to kLastTool must
        // have an entry in the tool table.
        const ObjectTool* tool = FindObjectTool(id);
        QAction* a = command(id, new QAction(QString::fromLatin1(tool->statusText), this));
        a->setStatusTip(QString::fromLatin1(tool->statusText));
        a->setCheckable(true);
        a->setEnabled(IsToolEnabled(id));
        m_tools->addAction(a);
        // The group has already checked the clicked button; reading the tool back from the
        // controller makes the mark show the tool really in force.
        connect(a, &QAction::triggered, this, [this, id] {
            m_controller.SetTool(id);
            updateToolChecks();
        });
    }
    connect(m_view, &EditView::pressHandled, this, &EditorWindow::updateToolChecks);
    connect(m_view, &EditView::pressHandled, this, &EditorWindow::updateCommandStates);
    updateToolChecks();

    // Commands of the standard bar that this window has no handler for
    // show disabled.
    auto placeholder = [this](int id, const QString& text) {
        if (!m_commands.contains(id))
            command(id, new QAction(text, this))->setEnabled(false);
    };
    placeholder(57600, tr("New"));
    placeholder(57635, tr("Cut"));
    placeholder(57634, tr("Copy"));
    placeholder(57637, tr("Paste"));

    auto bar = [this](int id, const QString& title, const auto& buttons) {
        QToolBar* toolbar = new QToolBar(title, this);
        toolbar->setObjectName(QString::number(id));
        toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolbar->setAllowedAreas(Qt::AllToolBarAreas);
        for (int button : buttons) {
            if (button == 0) {
                // An id without a command is skipped silently and leaves no gap. The tip is the
                // menu text without its mnemonic mark, so "M&ap" becomes "Map", and an icon the
                // action already has is kept.
                toolbar->addSeparator();
            } else if (QAction* a = m_commands.value(button)) {
                // the text stays as the tool tip
                a->setToolTip(a->text().remove(QLatin1Char('&')));
                if (a->icon().isNull())
                    a->setIcon(CommandIcon(button, a->toolTip()));
                toolbar->addAction(a);
            }
        }
        addToolBar(Qt::TopToolBarArea, toolbar);
        // Qt's own show and hide action of the bar joins the command table under the bar's id.
        QAction* shown = command(id, toolbar->toggleViewAction());
        m_toolbarsMenu->addAction(shown);
        return toolbar;
    };
    bar(59392, tr("&Standard"), kStandardButtons);
    bar(42920, tr("&Alignment"), kAlignmentButtons);
    bar(42921, tr("&Resource"), kResourceButtons);
    statusBar()->setObjectName(QStringLiteral("59393"));
    QAction* status = command(59393, new QAction(tr("&Status Bar"), this));
    status->setCheckable(true);
    status->setChecked(true);
    // Connected to toggled, not triggered, because the restore below uses setChecked(), which
    // emits only the former; this is how a stored 0 hides the status bar.
    connect(status, &QAction::toggled, statusBar(), &QWidget::setVisible);
    m_toolbarsMenu->addAction(status);

    // restoreState() matches bars by object name, so it comes after all three are named and added.
    // The state is binary and is kept as Base64 text; with none stored the default layout stays.
    const QByteArray state = m_profile.GetString(kBarState, "State");
    if (!state.isEmpty())
        restoreState(QByteArray::fromBase64(state));
    status->setChecked(m_profile.GetInt(kBarState, "StatusBar", 1) != 0);
}

// The group is exclusive, so checking the current tool's button clears the previous one. A tool
// without a command changes nothing.
void EditorWindow::updateToolChecks()
{
    if (QAction* current = m_commands.value(m_controller.Tool()))
        current->setChecked(true);
}

void EditorWindow::ShowWithPlacement()
{
    if (m_placement) {
        // Set even when the window opens maximised, so that it has the saved rectangle to return
        // to. A placement saved as minimised opens as a normal window.
        setGeometry(m_placement->NormalRect());
        if (m_placement->showCmd == WindowPlacement::ShowMaximized) {
            showMaximized();
            return;
        }
    }
    show();
}

void EditorWindow::savePlacement()
{
    WindowPlacement p;
    p.showCmd = isMaximized()   ? WindowPlacement::ShowMaximized
                : isMinimized() ? WindowPlacement::ShowMinimized
                                : WindowPlacement::ShowNormal;
    // A maximised or minimised window is stored with the rectangle it returns to; the current
    // geometry serves when Qt has none.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    p.normalLeft = normal.left();
    p.normalTop = normal.top();
    // Right and bottom are stored one past the last pixel: left 100 and width 800 give 900, where
    // QRect::right() would give 899.
    p.normalRight = normal.left() + normal.width();
    p.normalBottom = normal.top() + normal.height();
    WriteWindowPlacement(m_profile, p);
    m_profile.WriteString(kBarState, "State", saveState().toBase64());
    // isVisible() is also false while the window itself is hidden, so the placement has to be
    // saved while it is still shown.
    m_profile.WriteInt(kBarState, "StatusBar", statusBar()->isVisible() ? 1 : 0);
}
