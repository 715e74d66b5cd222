/*
 * Keeps a tree of server folders that fills in on demand. Refresh builds the root and lists the
 * top level; each folder found gets a placeholder child, which Expand later swaps for the real
 * entries. NameOf and FindItem translate between nodes and slash-separated names, and Validate
 * judges a name against the nodes listed so far.
 */
#include "MapChooserTree.h"

MapChooserTree::MapChooserTree(int mode, Lister lister) : m_mode(mode), m_lister(std::move(lister))
{
}

QByteArray MapChooserTree::Title(int mode, const QByteArray& given)
{
    if (!given.isEmpty())
        return given;
    return mode & Images ? "Open Image" : "Open Map";
}

void MapChooserTree::Refresh()
{
    // Replacing the root frees the old nodes, so Node pointers taken earlier are no longer valid.
    m_root = std::make_unique<Node>();
    m_root->text = m_mode & Images ? "Images" : "Maps";
    m_root->kind = Folder;
    if (m_lister)
        ListFolder(*m_root);
}

int MapChooserTree::ListFolder(Node& folder)
{
    if (!m_lister)
        return 0;
    const auto entries = m_lister(ListingPath(folder));
    if (!entries)
        return 0;
    for (const MapServerProtocol::ListEntry& entry : *entries) {
        auto child = std::make_unique<Node>();
        child->text = entry.name;
        child->kind = entry.folder ? Folder : Item;
        child->parent = &folder;
        if (entry.folder) {
            auto placeholder = std::make_unique<Node>();
            placeholder->text = kPlaceholder;
            placeholder->parent = child.get();
            child->children.push_back(std::move(placeholder));
        }
        folder.children.push_back(std::move(child));
    }
    return int(entries->size());
}

bool MapChooserTree::Expand(Node& folder)
{
    if (folder.children.empty() || folder.children.front()->text != kPlaceholder)
        return false;
    // The placeholder goes first because ListFolder only appends; if the lister returns nothing,
    // the folder is left empty.
    folder.children.erase(folder.children.begin());
    ListFolder(folder);
    return true;
}

QByteArray MapChooserTree::NameOf(const Node& node)
{
    QByteArray name;
    // The root has no parent, so the walk stops there and its text stays out of the name: b inside
    // a gives a/b.
    for (const Node* n = &node; n->parent; n = n->parent)
        name = name.isEmpty() ? n->text : n->text + '/' + name;
    return name;
}

QByteArray MapChooserTree::ListingPath(const Node& folder)
{
    const QByteArray name = NameOf(folder);
    return name.isEmpty() ? QByteArray(".") : "./" + name;
}

MapChooserTree::Node* MapChooserTree::FindItem(const QByteArray& name) const
{
    Node* current = m_root.get();
    qsizetype at = 0;
    while (current) {
        // Runs of slashes are skipped, so //a/b finds the same node as a/b, and slashes alone give
        // the root.
        while (at < name.size() && name[at] == '/')
            ++at;
        if (at >= name.size())
            return current;
        qsizetype end = name.indexOf('/', at);
        if (end < 0)
            end = name.size();
        const QByteArray component = name.mid(at, end - at);
        at = end;
        Node* next = nullptr;
        for (const auto& child : current->children)
            if (child->text == component) {
                next = child.get();
                break;
            }
        current = next;
    }
    return nullptr;
}

bool MapChooserTree::Validate(const QByteArray& name, bool confirm,
                              const OverwriteQuestion& ask) const
{
    if (name.isEmpty())
        return false;
    if (const Node* found = FindItem(name)) {
        if (found->kind == Folder)
            return false;
        // With no question supplied, the answer counts as No.
        if (confirm && (m_mode & ConfirmOverwrite))
            return ask && ask();
        return true;
    }
    // A name not found may still lie in a folder not yet listed; it passes unless MustExist is
    // set.
    return !(m_mode & MustExist);
}
