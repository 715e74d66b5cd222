/*
 * Presents a list window to assistive tools as a list whose children are its rows. Qt calls the
 * factory when it needs an interface for a widget; the list interface then makes one row interface
 * per position on demand and keeps its id in a hash, so the same position gives the same object
 * again. Row interfaces hold no row data: they ask the window at each call, so a position past the
 * end simply becomes invalid. Focus changes are sent as events that name the row by the same
 * position.
 */
#include "ListWindowAccessible.h"

#include "ListWindow.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QStringList>

namespace {

// Joins the texts in the order the header shows the columns, not in index order, so what is read
// out follows a column the user has moved.
QString RowText(const CListWindow& window, int position)
{
    QStringList texts;
    for (int visual = 0; visual < window.columns().count(); ++visual)
        texts << window.cell(position, window.columns().logical(visual)).text;
    return texts.join(QLatin1Char(' '));
}

// One row, by its position; a row that no longer exists is invalid.
class RowAccessible : public QAccessibleInterface
{
public:
    RowAccessible(CListWindow* window, int position) : m_window(window), m_position(position) {}

    // The QPointer turns null when the window is destroyed, so an interface a tool still holds
    // answers as invalid rather than reaching a dead window.
    bool isValid() const override { return m_window && m_position < m_window->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? RowText(*m_window, m_position) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || m_window->columns().count() == 0)
            return {};
        // The first and last columns shown span the whole row, so uniting their cells is enough.
        // cellRect also answers for rows scrolled out of sight, so the result may lie outside the
        // window.
        const QRect row = m_window->cellRect(m_position, m_window->columns().logical(0))
                              .united(m_window->cellRect(m_position, m_window->columns().logical(m_window->columns().count() - 1)));
        return QRect(m_window->mapToGlobal(row.topLeft()), row.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = m_window->isRowSelected(m_position);
        s.focused = m_window->hasFocus() && m_window->currentRow() == m_position;
        s.invisible = !m_window->rowArea().intersects(m_window->cellRect(m_position, m_window->columns().logical(0)));
        return s;
    }

private:
    // The position is fixed while rows are not: after an insertion or removal this interface
    // describes whichever row now stands there.
    QPointer<CListWindow> m_window;
    int m_position;
};

class ListWindowAccessible : public QAccessibleWidget
{
public:
    explicit ListWindowAccessible(CListWindow* window) : QAccessibleWidget(window, QAccessible::List) {}
    ~ListWindowAccessible() override
    {
        // Registered interfaces belong to Qt's accessibility cache, which would keep the rows
        // after the list is gone; they are deleted by id here.
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->rowCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto known = m_rows.constFind(index); known != m_rows.cend())
            return QAccessible::accessibleInterface(*known);
        // Registering hands the row to Qt's cache and yields the id. The hash is mutable because
        // Qt asks for children through a const method.
        auto* row = new RowAccessible(list(), index);
        m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only rows already handed out by child can be found. One whose position is now past the
        // end gives -1: with 3 rows left, the interface for position 5 is no longer a child.
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < childCount() ? it.key() : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt passes screen coordinates, while rowAt expects the window's own.
        const int position = list()->rowAt(list()->mapFromGlobal(QPoint(x, y)));
        return position < 0 ? nullptr : child(position);
    }
    QAccessibleInterface* focusChild() const override
    {
        // With no current row the index is -1, which child answers with null.
        return list()->hasFocus() ? child(list()->currentRow()) : nullptr;
    }

private:
    CListWindow* list() const { return static_cast<CListWindow*>(widget()); }

    mutable QHash<int, QAccessible::Id> m_rows;
};

QAccessibleInterface* ListWindowFactory(const QString&, QObject* object)
{
    // Null for other objects lets Qt go on to the other installed factories.
    if (auto* window = qobject_cast<CListWindow*>(object))
        return new ListWindowAccessible(window);
    return nullptr;
}

} // namespace

void InstallListWindowAccessibility()
{
    // A static local is initialised once, so repeated calls install the factory a single time. The
    // comma expression supplies a value because installFactory returns none.
    static const bool installed = (QAccessible::installFactory(ListWindowFactory), true);
    Q_UNUSED(installed);
}

void AnnounceCurrentRow(CListWindow* window, int position)
{
    if (!QAccessible::isActive() || position < 0)
        return;
    QAccessibleEvent event(window, QAccessible::Focus);
    // The child index is the row position, the same numbering that child and indexOfChild use.
    event.setChild(position);
    QAccessible::updateAccessibility(&event);
}
