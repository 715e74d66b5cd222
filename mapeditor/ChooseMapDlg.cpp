/*
 * Shows the map server's folders as a tree beside a name field and returns the name that passes
 * validation. MapChooserTree holds the nodes and asks for listings through a callback on the
 * dialog's own link; the widget items mirror those nodes, tied by an address in each item and by
 * m_items the other way. Folders are filled when they are first expanded. Selecting an item writes
 * the name field, and typing a name scrolls the tree to its node, with m_guard keeping the first
 * from setting off the second.
 */
#include "ChooseMapDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "Cp1252.h"
#include "EditorServerLink.h"
#include "MessageBox.h"

namespace {

constexpr int kNodeRole = Qt::UserRole;

} // namespace

// The given link supplies only host, port and window id. The connection itself is opened later, in
// OnInitDialog.
CChooseMapDlg::CChooseMapDlg(const EditorServerLink& server, int mode, const QByteArray& title,
                             QWidget* parent)
    : QDialog(parent)
    , m_link(std::make_unique<EditorServerLink>(server.Host(), server.Port(), server.WindowId()))
    , m_tree(mode,
             [this, images = bool(mode & MapChooserTree::Images)](const QByteArray& path)
                 -> std::optional<QList<MapServerProtocol::ListEntry>> {
                 QList<MapServerProtocol::ListEntry> entries;
                 // A failed listing is passed on as nullopt, which the tree can tell from a folder
                 // that is merely empty.
                 if (!m_link->ListFolder(images, path, &entries))
                     return std::nullopt;
                 return entries;
             })
{
    setObjectName(QStringLiteral("2138"));
    setWindowTitle(FromCp1252(MapChooserTree::Title(mode, title)));
    m_treeWidget = new QTreeWidget(this);
    m_treeWidget->setObjectName(QString::number(IdTree));
    m_treeWidget->setHeaderHidden(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QString::number(IdName));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QString::number(IdOk));
    m_ok->setDefault(true);
    // Stays off until OnNameChanged finds a valid name in the field.
    m_ok->setEnabled(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QString::number(IdCancel));
    auto* refresh = new QPushButton(tr("Refresh"), this);
    refresh->setObjectName(QString::number(IdRefresh));
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_treeWidget, 0, 0, 4, 1);
    grid->addWidget(m_ok, 0, 1);
    grid->addWidget(cancel, 1, 1);
    grid->addWidget(refresh, 2, 1);
    grid->addWidget(m_name, 4, 0, 1, 2);

    connect(m_ok, &QPushButton::clicked, this, &CChooseMapDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CChooseMapDlg::reject);
    connect(refresh, &QPushButton::clicked, this, &CChooseMapDlg::OnRefresh);
    connect(m_treeWidget, &QTreeWidget::itemExpanded, this, &CChooseMapDlg::OnItemExpanded);
    connect(m_treeWidget, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnSelectionChanged(item); });
    connect(m_treeWidget, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDoubleClick(item); });
    connect(m_name, &QLineEdit::textChanged, this, &CChooseMapDlg::OnNameChanged);
}

// Defined here because the header only declares EditorServerLink, and unique_ptr needs the
// complete type to delete it.
CChooseMapDlg::~CChooseMapDlg() = default;

void CChooseMapDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, and OnInitDialog is public, so the flag keeps a later
    // show from connecting again.
    if (!m_started)
        OnInitDialog();
}

void CChooseMapDlg::OnInitDialog()
{
    m_started = true;
    if (m_link->TryConnect()) {
        OnRefresh();
    } else {
        MessageBox::show(QString::fromLatin1(kCantConnectToMapServer), MessageBox::Ok,
                         MessageBox::Information, this);
    }
}

void CChooseMapDlg::OnRefresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Hash and widget are emptied before the nodes are rebuilt, so that no item is left holding
    // the address of an old node.
    m_items.clear();
    m_treeWidget->clear();
    m_tree.Refresh();
    QTreeWidgetItem* root = AddItem(nullptr, *m_tree.Root());
    AddChildren(root, *m_tree.Root());
    // Expanding fires itemExpanded, so OnItemExpanded fills the top folder if it still holds just
    // its placeholder.
    root->setExpanded(true);
    QApplication::restoreOverrideCursor();
}

QTreeWidgetItem* CChooseMapDlg::AddItem(QTreeWidgetItem* parent, MapChooserTree::Node& node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_treeWidget);
    item->setText(0, FromCp1252(node.text));
    // The item keeps the node's bare address, without ownership, so it must be removed before the
    // node goes away.
    item->setData(0, kNodeRole, QVariant::fromValue(quintptr(&node)));
    item->setIcon(0, style()->standardIcon(node.kind == MapChooserTree::Folder ? QStyle::SP_DirIcon
                                                                                : QStyle::SP_FileIcon));
    m_items.insert(&node, item);
    return item;
}

void CChooseMapDlg::AddChildren(QTreeWidgetItem* item, MapChooserTree::Node& node)
{
    for (const auto& child : node.children) {
        QTreeWidgetItem* childItem = AddItem(item, *child);
        AddChildren(childItem, *child);
    }
}

MapChooserTree::Node* CChooseMapDlg::NodeOf(QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<MapChooserTree::Node*>(item->data(0, kNodeRole).value<quintptr>())
                : nullptr;
}

void CChooseMapDlg::OnItemExpanded(QTreeWidgetItem* item)
{
    MapChooserTree::Node* node = NodeOf(item);
    // A placeholder as first child marks a folder not listed yet. Once it has been replaced,
    // closing and reopening the folder does not ask the server again.
    if (!node || node->children.empty() || node->children.front()->text != MapChooserTree::kPlaceholder)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // takeChildren hands the items over to the caller, hence the delete. Their addresses leave the
    // hash before Expand changes the nodes, so a stale entry cannot match a new node.
    for (QTreeWidgetItem* child : item->takeChildren()) {
        m_items.remove(NodeOf(child));
        delete child;
    }
    m_tree.Expand(*node);
    AddChildren(item, *node);
    QApplication::restoreOverrideCursor();
}

void CChooseMapDlg::OnSelectionChanged(QTreeWidgetItem* item)
{
    const MapChooserTree::Node* node = NodeOf(item);
    if (!node)
        return;
    // setText calls OnNameChanged at once; the guard lets it update OK but stops it from scrolling
    // or expanding the tree in answer to a selection.
    m_guard = true;
    m_name->setText(FromCp1252(MapChooserTree::NameOf(*node)));
    m_guard = false;
}

void CChooseMapDlg::OnNameChanged(const QString&)
{
    const QByteArray name = Name();
    // Done before the guard test, so OK follows names set by a selection as well as typed ones. No
    // overwrite question is supplied here.
    m_ok->setEnabled(m_tree.Validate(name, false, {}));
    if (m_guard)
        return;
    const MapChooserTree::Node* node = m_tree.FindItem(name);
    QTreeWidgetItem* item = node ? m_items.value(node) : nullptr;
    if (!item)
        return;
    // The item is scrolled to, not made current: that would run OnSelectionChanged and rewrite the
    // text being typed.
    m_treeWidget->scrollToItem(item);
    if (node->kind == MapChooserTree::Folder)
        item->setExpanded(true);
}

void CChooseMapDlg::OnDoubleClick(QTreeWidgetItem* item)
{
    const MapChooserTree::Node* node = NodeOf(item);
    // A double click on a folder does not close the dialog. For an item, accept takes the name
    // from the field, not from the item.
    if (node && node->kind == MapChooserTree::Item)
        accept();
}

QByteArray CChooseMapDlg::Name() const
{
    return ToCp1252(m_name->text());
}

void CChooseMapDlg::accept()
{
    const QByteArray name = Name();
    // The overwrite question is passed as a callback, so Validate decides whether it is asked. On
    // a refusal the dialog stays open and m_chosen keeps its former value.
    const bool valid = m_tree.Validate(name, true, [this] {
        return MessageBox::show(QString::fromLatin1(kOverwriteQuestion), MessageBox::YesNo,
                                MessageBox::Question, this) == MessageBox::IdYes;
    });
    if (!valid)
        return;
    m_chosen = name;
    QDialog::accept();
}
