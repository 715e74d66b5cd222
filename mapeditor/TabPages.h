#pragma once

#include <QHash>
#include <QList>
#include <QRect>

class CLvObList;
class CLvTab;

// The page each tab control of the map shows in the editor. Objects on the
// other pages of a tab are hidden from drawing and from the mouse; objects
// made, moved or pasted over a tab land on the page it shows.
class TabPages
{
public:
    int ShownPage(int tabId) const { return m_pages.value(tabId, 0); }
    void Show(int tabId, int page) { m_pages.insert(tabId, page); }
    void Clear() { m_pages.clear(); }
    // Every object is page-visible when it sits on no tab control of the
    // map or on the page its tab shows.
    void ApplyTo(const CLvObList& objects) const;

private:
    QHash<int, int> m_pages;
};

// The tabs of a tab control's strip along its top edge, in map coordinates,
// one per page in order.
QList<QRect> TabStripRects(const CLvTab& tab);
// The page whose tab holds the point, -1 when none does.
int TabStripPageAt(const CLvTab& tab, QPoint point);
