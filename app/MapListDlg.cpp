/*
 * Lists the map history in three columns and starts an external editor on the selected map. The
 * constructor fills the rows from the MapHistory and then applies the stored layout; the
 * destructor writes the layout back to the profile. Each row carries its flag and its raw entry as
 * item data, which the View button and the comparison with the history read later. When the window
 * becomes active again, the rows are rebuilt if they no longer match the history. The history and
 * the profile are held by reference, so both must outlive the dialog.
 */
#include "MapListDlg.h"

#include "AppLog.h"

#include <IniFile.h>
#include <MapHistory.h>
#include <ProcessRunner.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

namespace {

constexpr char kSection[] = "Map History";
// A column width of -2 fits the column to its header and texts.
constexpr int kFitWidth = -2;
// Item data: the row's flag, and the history entry it shows.
constexpr int kFlagRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;

// The map editor beside the client, else the one on PATH.
QString MapEditorProgram()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lvedit"));
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral("lvedit");
}

// Latin-1 gives one character for each byte, so no byte sequence is rejected.
QString Text(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace

// The first byte is the flag; name and checksums follow, parted by NUL bytes. Flag 1, then MAP NUL
// A1 NUL B2 gives name MAP, displayed A1, onSite B2. With the second NUL missing, as in MAP NUL
// A1, both checksums stay "NA". An empty entry returns the defaults.
CMapListDlg::Row CMapListDlg::ParseEntry(const QByteArray& entry)
{
    Row row;
    if (entry.isEmpty())
        return row;
    row.flag = entry[0];
    const QByteArray rest = entry.mid(1);
    const int first = rest.indexOf('\0');
    row.name = first < 0 ? rest : rest.left(first);
    if (first >= 0) {
        const QByteArray checksums = rest.mid(first + 1);
        const int second = checksums.indexOf('\0');
        if (second >= 0) {
            row.displayed = checksums.left(second);
            row.onSite = checksums.mid(second + 1);
        }
    }
    return row;
}

CMapListDlg::CMapListDlg(MapHistory& history, IniFile& profile, std::function<QByteArray()> windowId,
                         QWidget* parent)
    : QDialog(parent), m_history(history), m_profile(profile), m_windowId(std::move(windowId)),
      m_runner(std::make_unique<ProcessRunner>()), m_list(new QTreeWidget(this)),
      m_view(new QPushButton(QStringLiteral("View"), this)), m_clear(new QPushButton(QStringLiteral("Clear"), this))
{
    setWindowTitle(QStringLiteral("Recently Displayed Maps"));
    // Closing destroys the object, so it has to be created with new; the layout is saved on that
    // way out, in the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("259"));
    m_list->setObjectName(QStringLiteral("MapList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({QStringLiteral("Map"), QStringLiteral("Displayed checksum"),
                             QStringLiteral("Onsite checksum")});
    m_view->setObjectName(QString::number(IdView));
    m_clear->setObjectName(QString::number(IdClear));
    // Push buttons in a QDialog are auto-default, so Enter could press one; with that off it
    // cannot empty the history by accident.
    m_view->setAutoDefault(false);
    m_clear->setAutoDefault(false);

    // The buttons keep to the bottom; the list takes the room above them.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_view);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    connect(m_view, &QPushButton::clicked, this, &CMapListDlg::OnView);
    connect(m_clear, &QPushButton::clicked, this, &CMapListDlg::OnClear);
    // A double click does not pass through the View button, so OnView has to test the flag itself
    // even though the button is disabled for other rows.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CMapListDlg::OnView);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CMapListDlg::UpdateButtons);

    resize(480, 300);
    // The rows must be there before the widths are restored: AddEntry fits column 0 to its
    // contents and would undo a stored width, and a fitted column needs its texts to be measured.
    Fill();
    RestoreLayout();
    UpdateButtons();
}

CMapListDlg::~CMapListDlg()
{
    // The child widgets are destroyed only after this body, so the column widths can still be read
    // here.
    SaveLayout();
}

void CMapListDlg::Fill()
{
    m_list->clear();
    const QByteArrayList& entries = m_history.GetEntries();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        AddEntry(*it, m_history.GetDepth());
}

// Puts one row on top and cuts the list at its end. It does not look for the same map further
// down, so a repeated entry gets a second row.
void CMapListDlg::AddEntry(const QByteArray& entry, int depth)
{
    if (entry.isEmpty())
        return;
    const Row row = ParseEntry(entry);
    auto* item = new QTreeWidgetItem({Text(row.name), Text(row.displayed), Text(row.onSite)});
    item->setData(0, kFlagRole, int(row.flag));
    // The raw bytes are kept because the columns could not give them back: a missing checksum
    // shows as "NA".
    item->setData(0, kEntryRole, entry);
    m_list->insertTopLevelItem(0, item);
    m_list->resizeColumnToContents(0);
    // With depth 3 and three rows, the new one makes four and the last is dropped. qMax turns a
    // negative depth into 0; compared with -1, the count would stay greater even for an empty list
    // and the loop would not end. Taking an item hands over its ownership, hence the delete.
    while (m_list->topLevelItemCount() > qMax(0, depth))
        delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
    UpdateButtons();
}

void CMapListDlg::UpdateButtons()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    m_view->setEnabled(!selected.isEmpty() && selected.first()->data(0, kFlagRole).toInt() == 1);
    m_clear->setEnabled(m_list->topLevelItemCount() > 0);
}

void CMapListDlg::OnView()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty() || selected.first()->data(0, kFlagRole).toInt() != 1)
        return;
    const QString name = selected.first()->text(0);
    if (name.isEmpty())
        return;
    // The program comes first, then its arguments. The window id is asked for at each start, not
    // kept from construction.
    const QStringList argv{MapEditorProgram(), QStringLiteral("-w=") + Text(m_windowId()), name};
    if (const ProcessRunner::StartResult started = m_runner->start(argv); !started.started())
        qCWarning(lcApp) << "map editor not started:" << started.errorText;
}

void CMapListDlg::OnClear()
{
    m_history.Clear();
    m_list->clear();
    UpdateButtons();
}

void CMapListDlg::RestoreLayout()
{
    const int x1 = m_profile.readInt(kSection, "x1", 0), y1 = m_profile.readInt(kSection, "y1", 0);
    const int x2 = m_profile.readInt(kSection, "x2", 0), y2 = m_profile.readInt(kSection, "y2", 0);
    // Four zeros mean that no place was stored. x2 and y2 lie just past the window, so 100, 50,
    // 580, 350 gives a size of 480 by 300.
    if (x1 || y1 || x2 || y2)
        m_storedWindow = QRect(x1, y1, x2 - x1, y2 - y1);
    for (int column = 0; column < 3; ++column) {
        const int width = m_profile.readInt(kSection, "Col" + QByteArray::number(column) + "cx", kFitWidth);
        if (width == kFitWidth)
            m_list->resizeColumnToContents(column);
        else
            m_list->setColumnWidth(column, width);
    }
}

// The entries from top to bottom, so that comparing them with the newest-first history also
// notices a changed order.
QByteArrayList CMapListDlg::ShownEntries() const
{
    QByteArrayList entries;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        entries.append(m_list->topLevelItem(i)->data(0, kEntryRole).toByteArray());
    return entries;
}

void CMapListDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Maps shown while the list was open in the background come in when it
    // is active again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && ShownEntries() != m_history.GetEntries())
        Fill();
}

void CMapListDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The stored rectangle is the window's, its frame included: placed once
    // the frame is known.
    if (m_storedWindow.isNull())
        return;
    // setGeometry wants the area inside the frame, while SaveLayout stored the outer one. With
    // margins of 8 left, right and below and 30 above, 480 by 300 at (100, 50) becomes 464 by 262
    // at (108, 80). The exchange empties the stored rectangle, so a later show leaves the window
    // where the user moved it.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(std::exchange(m_storedWindow, {}).marginsRemoved(frame));
}

void CMapListDlg::SaveLayout()
{
    const QRect window = frameGeometry();
    m_profile.writeInt(kSection, "x1", window.left());
    m_profile.writeInt(kSection, "y1", window.top());
    // Left plus width, not QRect::right(), which is one less; RestoreLayout takes the plain
    // difference as the size.
    m_profile.writeInt(kSection, "x2", window.left() + window.width());
    m_profile.writeInt(kSection, "y2", window.top() + window.height());
    for (int column = 0; column < 3; ++column)
        m_profile.writeInt(kSection, "Col" + QByteArray::number(column) + "cx", m_list->columnWidth(column));
}
