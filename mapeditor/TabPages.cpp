/*
 * Applies each tab control's shown page to the objects lying on it, and works out where the tabs
 * of a strip lie. Hit testing goes through the same rectangles that TabStripRects returns, so the
 * two cannot disagree.
 */
#include "TabPages.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "LvObList.h"
#include "LvTab.h"
#include "Cp1252.h"

namespace {

constexpr int kTabHeight = 20;
constexpr int kTabPadding = 16;

} // namespace

void TabPages::ApplyTo(const CLvObList& objects) const
{
    // Collected in a pass of its own because an object may come before its tab in the list.
    QHash<int, const CLvTab*> tabs;
    for (int i = 0; i < objects.GetCount(); ++i)
        if (const auto* tab = dynamic_cast<const CLvTab*>(objects.GetAt(i)))
            tabs.insert(tab->ID, tab);
    for (int i = 0; i < objects.GetCount(); ++i) {
        CLvObject* object = objects.GetAt(i);
        int tabId = 0, page = 0;
        object->GetTabPosition(&tabId, &page);
        // An ID that matches no tab leaves the object visible, and a tab control that names itself
        // is not hidden by its own page.
        const bool onTab = tabId != 0 && tabs.contains(tabId) && tabs.value(tabId) != object;
        object->SetPageVisible(!onTab || ShownPage(tabId) == page);
    }
}

QList<QRect> TabStripRects(const CLvTab& tab)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QRect area = tab.rect.Normalized().ToQRect();
    QList<QRect> tabs;
    int left = area.left() + 2;
    for (const QByteArray& page : tab.pages) {
        // Each tab starts where the last one ended: with the area at 10 and texts 30 and 40 wide,
        // the tabs start at 12 and 58 and are 46 and 56 wide.
        const int width = metrics.horizontalAdvance(FromCp1252(page)) + kTabPadding;
        tabs.append(QRect(left, area.top(), width, std::min(kTabHeight, area.height())));
        left += width;
    }
    return tabs;
}

int TabStripPageAt(const CLvTab& tab, QPoint point)
{
    const QList<QRect> tabs = TabStripRects(tab);
    for (int i = 0; i < tabs.size(); ++i)
        if (tabs[i].contains(point))
            return i;
    return -1;
}
