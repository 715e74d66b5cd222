/*
 * Shows the recently displayed maps, newest on top, and can open a marked one in the map editor.
 * Rows come from the history twice over: the constructor copies the stored entries, then the
 * history's signal adds each new one while the dialog is open. Both paths run through AddEntry,
 * which also trims the list to the history's depth. A row carries its map name and flag as item
 * data, and the View button and the editor start both depend on that flag. Window placement and
 * column widths are read in the constructor and written back in the destructor.
 */
#include "MapHistoryDlg.h"

#include "MapHistory.h"

#include <Cp1252.h>
#include <Folders.h>
#include <IniFile.h>
#include <ProcessRunner.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr char kSection[] = "Map History";
constexpr int kColumns = 3;
// A stored column width that fits the column to its header.
constexpr int kFitHeader = -2;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kViewLeft = 7;
constexpr int kClearLeft = 90;

QByteArray ColumnKey(int column)
{
    return "Col" + QByteArray::number(column) + "cx";
}

// No item counts as flag 0, which cannot be viewed.
int FlagOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

} // namespace

CMapListDlg::CMapListDlg(MapHistory& history, std::function<QByteArray()> windowId, QWidget* parent)
    : QDialog(parent), m_history(history), m_windowId(std::move(windowId)), m_list(new QTreeWidget(this)),
      m_view(new QPushButton(QStringLiteral("View"), this)), m_clear(new QPushButton(QStringLiteral("Clear"), this))
{
    setObjectName(QString::number(IDD));
    // Closing deletes the dialog, so it must be created with new and not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Recently Displayed Maps"));
    resize(420, 260);
    m_list->setObjectName(QLatin1String(kListName));
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(false);
    m_list->setHeaderLabels({QStringLiteral("Map"), QStringLiteral("Displayed checksum"),
                             QStringLiteral("Onsite checksum")});
    m_view->setObjectName(QString::number(IDC_VIEW));
    m_clear->setObjectName(QString::number(IDC_CLEAR));
    // Has to follow the header labels: the columns must exist before their widths can be set or
    // fitted.
    restorePlacement();
    connect(m_view, &QPushButton::clicked, this, &CMapListDlg::OnView);
    connect(m_clear, &QPushButton::clicked, this, &CMapListDlg::OnClear);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CMapListDlg::updateButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CMapListDlg::OnView);
    const QByteArrayList& entries = history.GetEntries();
    // Walks the entries from last to first because AddEntry inserts at the top. Entries a, b, c go
    // in as c, b, a and end up listed as a, b, c; with a depth of 2, c is the one trimmed.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        AddEntry(*it, history.GetDepth());
    connect(&history, &MapHistory::entryAdded, this, &CMapListDlg::AddEntry);
    updateButtons();
}

CMapListDlg::~CMapListDlg()
{
    // Saved here so that each way of closing is covered. The list is a child widget, deleted only
    // later by the base class, so its column widths can still be read.
    savePlacement();
}

void CMapListDlg::AddEntry(const QByteArray& entry, int depth)
{
    if (entry.isEmpty())
        return;
    const MapHistoryRow row = MapHistory::ParseEntry(entry);
    auto* item = new QTreeWidgetItem(
        {FromCp1252(row.name), FromCp1252(row.displayedChecksum), FromCp1252(row.onSiteChecksum)});
    // The name is kept as raw bytes next to its displayed form, so the editor gets the history's
    // own bytes and not text converted back from the screen.
    item->setData(1, Qt::UserRole, row.name);
    item->setData(0, Qt::UserRole, row.flag);
    m_list->insertTopLevelItem(0, item);
    m_list->resizeColumnToContents(0);
    // Drops rows from the bottom, the oldest. A depth of zero or less empties the list, the new
    // row included.
    while (m_list->topLevelItemCount() > qMax(0, depth))
        delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
    updateButtons();
}

// Gives the program and its arguments as separate strings, so spaces in a name need no quoting.
// Window id 5 and map a b yield the program, -w=5 and a b. An empty list means the name cannot be
// passed on.
QStringList CMapListDlg::EditorCommand(const QByteArray& windowId, const QByteArray& mapName)
{
    // The editor reads "-..." and "/..." as switches and a lone "xml" as the
    // batch switch.
    if (mapName.isEmpty() || mapName.startsWith('-') || mapName.startsWith('/') ||
        mapName.compare("xml", Qt::CaseInsensitive) == 0)
        return {};
    return {Folders::suiteProgram(QStringLiteral("lvedit")), QStringLiteral("-w=") + QString::fromLocal8Bit(windowId),
            QString::fromLocal8Bit(mapName)};
}

void CMapListDlg::OnView()
{
    const QTreeWidgetItem* item = m_list->currentItem();
    // A double click arrives here without passing the View button, so its condition is tested
    // again. The current item can also be unselected, hence the second test.
    if (!item || !item->isSelected() || FlagOf(item) != 1)
        return;
    // The window id is asked for at each start, not remembered from when the dialog opened.
    const QStringList argv = EditorCommand(m_windowId(), item->data(1, Qt::UserRole).toByteArray());
    if (argv.isEmpty())
        return;
    // The editor runs on its own; a failed start is not reported.
    ProcessRunner runner;
    runner.start(argv);
}

void CMapListDlg::OnClear()
{
    m_history.Clear();
    m_list->clear();
    // Called directly because emptying the list need not change the selection, and Clear must be
    // disabled in any case.
    updateButtons();
}

void CMapListDlg::updateButtons()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    m_view->setEnabled(!selected.isEmpty() && FlagOf(selected.first()) == 1);
    m_clear->setEnabled(m_list->topLevelItemCount() > 0);
}

void CMapListDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The buttons stay where they are across and sit on the bottom edge; the
    // list takes the room above them.
    const int buttonsTop = height() - kMargin - kButtonHeight;
    m_view->setGeometry(kViewLeft, buttonsTop, kButtonWidth, kButtonHeight);
    m_clear->setGeometry(kClearLeft, buttonsTop, kButtonWidth, kButtonHeight);
    // At the initial 420 by 260 the buttons start at 260 - 7 - 23 = 230, and the list gets 406 by
    // 216, which keeps a margin of 7 above and below it. qMax stops a tiny window from giving
    // negative sizes.
    m_list->setGeometry(kMargin, kMargin, qMax(0, width() - 2 * kMargin), qMax(0, buttonsTop - 2 * kMargin));
}

void CMapListDlg::restorePlacement()
{
    const IniFile& profile = IniFile::profile();
    const int x1 = profile.readInt(kSection, "x1", 0);
    const int y1 = profile.readInt(kSection, "y1", 0);
    const int x2 = profile.readInt(kSection, "x2", 0);
    const int y2 = profile.readInt(kSection, "y2", 0);
    // Four zeros stand for no stored placement, and the size set by the constructor remains.
    if (x1 || y1 || x2 || y2)
        setGeometry(x1, y1, x2 - x1, y2 - y1);
    for (int column = 0; column < kColumns; ++column) {
        const int width = profile.readInt(kSection, ColumnKey(column), kFitHeader);
        if (width == kFitHeader)
            m_list->setColumnWidth(column, m_list->header()->sectionSizeHint(column));
        else
            m_list->setColumnWidth(column, width);
    }
}

void CMapListDlg::savePlacement()
{
    IniFile& profile = IniFile::profile();
    const QRect r = geometry();
    profile.writeInt(kSection, "x1", r.left());
    profile.writeInt(kSection, "y1", r.top());
    // Stores the edge just past the window, not QRect::right(), which is one less. Left 100 and
    // width 420 give 520, and restorePlacement gets 420 back; with right() the window would shrink
    // by a pixel each time.
    profile.writeInt(kSection, "x2", r.left() + r.width());
    profile.writeInt(kSection, "y2", r.top() + r.height());
    for (int column = 0; column < kColumns; ++column)
        profile.writeInt(kSection, ColumnKey(column), m_list->columnWidth(column));
}
