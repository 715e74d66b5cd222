/*
 * Builds a tree from the host's text and translates between the host's keys and the item ids of
 * the tree window. InsertNext adds the item to the window and its key to itemKeys, and the
 * deleting methods take both away again, so the two must change together. Calls that come before
 * Create has made the window are kept in pending and run at its end. hostSelection marks a
 * selection made by SelectString, which the handler in Create then does not report.
 */
#include "LvTreeCtrl.h"

#include "Cp1252.h"
#include "ObjectPropertyTables.h"

namespace {

// The cast matters: isspace is undefined for negative values, which bytes above 127 are where char
// is signed.
QByteArray trimmedEnd(QByteArray text)
{
    while (!text.isEmpty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.chop(1);
    return text;
}

} // namespace

CLvTreeCtrl::~CLvTreeCtrl()
{
    delete treeWindow.data();
}

void CLvTreeCtrl::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvTreeCtrlVersion);
        ar.WriteInt(AutoExpand);
        ar.WriteInt(keyboardnotify);
        ar.CloseBlock(block);
        return;
    }
    // The version is read to move past it; its value makes no difference to the two fields that
    // follow.
    ar.ReadInt();
    AutoExpand = ar.ReadInt();
    keyboardnotify = ar.ReadInt();
    ar.CloseBlock(block);
}

int CLvTreeCtrl::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    if (!parent)
        return 0;
    treeWindow = new CTreeWindow(parent);
    AttachWindow(treeWindow, visibleNow);
    // The view's reporting of the user's selection, by key.
    QObject::connect(treeWindow, &CTreeWindow::currentItemChanged, treeWindow, [this](int item) {
        if (hostSelection) {
            hostSelection = 0;
            return;
        }
        if (item >= 0)
            SendEvent(3, GetItemText(item), "\r");
    });
    // The kept calls run last, since each tests treeWindow again and needs it set, and a kept
    // selection needs the handler connected.
    pending.RunAll();
    return 1;
}

// Keys are compared byte for byte, and stored keys have lost their trailing whitespace, so a key
// passed with some finds nothing. An empty key matches no item even if one was stored with it.
int CLvTreeCtrl::FindItemByKey(const QByteArray& key) const
{
    if (key.isEmpty())
        return -1;
    for (const ItemKey& k : itemKeys)
        if (k.key == key.toStdString())
            return k.item;
    return -1;
}

QByteArray CLvTreeCtrl::GetItemText(int item) const
{
    for (const ItemKey& k : itemKeys)
        if (k.item == item)
            return QByteArray::fromStdString(k.key);
    return {};
}

// For the text "b", "a", "Leaf", each followed by a line feed, the feeds are at 1, 3 and 8: key b,
// parent a, label Leaf, and pos moves to 9, the end, where the next call returns false. Trimming
// also removes a carriage return before each feed.
bool CLvTreeCtrl::InsertNext(const QByteArray& text, qsizetype& pos)
{
    const qsizetype first = text.indexOf('\n', pos);
    const qsizetype second = first < 0 ? -1 : text.indexOf('\n', first + 1);
    if (second < 0)
        return false;
    const qsizetype third = text.indexOf('\n', second + 1);
    const QByteArray key = trimmedEnd(text.mid(pos, first - pos));
    const QByteArray parentKey = trimmedEnd(text.mid(first + 1, second - first - 1));
    const QByteArray shown = trimmedEnd(text.mid(second + 1, third < 0 ? -1 : third - second - 1));
    pos = third < 0 ? text.size() : third + 1;

    // The parent is looked up among the items already added, so it must come before its children
    // in the text. An unknown parent key gives -1 as the parent.
    const int parent = FindItemByKey(parentKey);
    const int item = treeWindow->addItem(parent, FromCp1252(shown));
    if (parent >= 0 && AutoExpand)
        treeWindow->setExpanded(parent, true);
    itemKeys.push_back({key.toStdString(), item});
    return true;
}

int CLvTreeCtrl::SetText(const QByteArray& text, int mode)
{
    if (pending.KeepUnless(treeWindow, [=, this] { SetText(text, mode); }))
        return 1;
    // The old value is put back at the end rather than 0, so a suspension begun by the caller
    // outlasts this call.
    const int suspended = std::exchange(drawSuspended, 1);
    QByteArray body = text;
    // A leading byte 0xFF means that the items are added to the present ones; without it the tree
    // and its keys are emptied first.
    if (body.startsWith('\xFF')) {
        body.remove(0, 1);
    } else {
        itemKeys.clear();
        treeWindow->clear();
    }
    qsizetype pos = 0;
    while (InsertNext(body, pos)) {
    }
    drawSuspended = suspended;
    return 1;
}

void CLvTreeCtrl::AddItem(int position, const QByteArray& text)
{
    if (pending.KeepUnless(treeWindow, [=, this] { AddItem(position, text); }))
        return;
    qsizetype pos = 0;
    InsertNext(text, pos);
}

// Goes down to the deepest items first and removes their keys. It asks the window for the
// children, so it must run before the item itself is removed there.
void CLvTreeCtrl::ForgetDescendants(int item)
{
    for (int child : treeWindow->children(item)) {
        ForgetDescendants(child);
        const QByteArray key = GetItemText(child);
        const auto found = std::find_if(itemKeys.begin(), itemKeys.end(),
                                        [&](const ItemKey& k) { return k.key == key.toStdString(); });
        if (found != itemKeys.end())
            itemKeys.erase(found);
    }
}

void CLvTreeCtrl::DeleteItem(int position, const QByteArray& text)
{
    if (pending.KeepUnless(treeWindow, [=, this] { DeleteItem(position, text); }))
        return;
    const int item = FindItemByKey(text);
    if (item < 0)
        return;
    ForgetDescendants(item);
    treeWindow->removeItem(item);
    const auto found = std::find_if(itemKeys.begin(), itemKeys.end(),
                                    [&](const ItemKey& k) { return k.key == text.toStdString(); });
    if (found != itemKeys.end())
        itemKeys.erase(found);
}

void CLvTreeCtrl::SelectString(const QByteArray& text)
{
    if (pending.KeepUnless(treeWindow, [=, this] { SelectString(text); }))
        return;
    // The flag goes up before the selection is set, because the handler runs inside that call.
    hostSelection = 1;
    if (const int item = FindItemByKey(text); item >= 0) {
        if (treeWindow->currentItem() == item)
            hostSelection = 0; // no change follows to clear it
        treeWindow->setCurrentItem(item);
        treeWindow->setFocus();
    }
}

QByteArray CLvTreeCtrl::GetValue()
{
    return treeWindow ? GetItemText(treeWindow->currentItem()) : QByteArray();
}

QByteArray CLvTreeCtrl::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, TreeCtrlPropertyTable(), *this);
    return out;
}
