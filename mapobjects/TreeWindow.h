#pragma once

#include "ListWindow.h"

// A tree that paints itself: items of one text each under a parent item or
// at the top, that expand and collapse; the items shown are the list
// window's rows, indented by depth behind a branch indicator. Items are
// named by ids that stay while the item lives; -1 is none (and, as a
// parent, the top level).
class CTreeWindow : public CListWindow
{
    Q_OBJECT
public:
    explicit CTreeWindow(QWidget* parent = nullptr);

    // A new last child of parent (-1: at the top level).
    int addItem(int parent, const QString& text);
    // The item and its descendants; a current item among them passes to
    // the next sibling, else the previous one, else the parent.
    void removeItem(int item);
    void clear();
    QList<int> children(int item) const;
    QString itemText(int item) const;
    int itemParent(int item) const;
    bool isExpanded(int item) const;
    void setExpanded(int item, bool on);
    int currentItem() const { return currentItem_; }
    // Expands its ancestors so that it shows.
    void setCurrentItem(int item);
    // The row the item is shown in; empty when it is not shown.
    QRect itemRect(int item);

signals:
    void currentItemChanged(int item);

protected:
    bool event(QEvent* event) override;
    void paintCell(QPainter& painter, QStyleOptionViewItem& option, int position, int column) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Node
    {
        QString text;
        int parent = -1;
        int depth = 0;
        QList<int> children;
        bool expanded = false;
        bool alive = true;
    };

    bool hasNextSibling(int item) const;
    void drawLines(QPainter& painter, int item, const QRect& branch);
    bool isItem(int item) const { return item >= 0 && item < nodes_.size() && nodes_[item].alive; }
    QList<int>& childList(int item) { return item < 0 ? top_ : nodes_[item].children; }
    const QList<int>& childList(int item) const { return item < 0 ? top_ : nodes_[item].children; }
    // The program's change of the current item.
    void makeCurrent(int item);
    void forget(int item);
    // Lays the shown items out as rows when the tree changed.
    void ensureRows();
    void addRows(const QList<int>& items);
    int indentation() const;
    // The branch indicator in front of a shown item's text.
    QRect branchRect(int position) const;

    QList<Node> nodes_;
    QList<int> top_;
    int currentItem_ = -1;
    bool rowsDirty_ = false;
    bool layingOut_ = false;
};
