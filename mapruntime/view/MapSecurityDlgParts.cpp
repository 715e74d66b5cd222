/*
 * Builds the pieces that the security dialogs are put together from. A pool list is made and
 * filled with group lines first, then each SecurityListMovers adds its own list and mover buttons
 * and takes lines out of that pool. A line moves rather than being copied, so several lists on one
 * pool share its lines between them, and the widgets themselves hold the state that Result reads
 * back.
 */
#include "MapSecurityDlgParts.h"

#include <Cp1252.h>
#include <MapSecurity.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

QString SecurityIdName(int id)
{
    return QString::number(id);
}

QListWidget* MakeSecurityList(int id, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(SecurityIdName(id));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

void FillGroupPool(QListWidget* pool, const QByteArrayList& groups)
{
    for (const QByteArray& line : groups)
        pool->addItem(FromCp1252(line));
}

QGroupBox* SecurityGroupBox(const QString& title, const QList<QWidget*>& widgets, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return box;
}

SecurityListMovers::SecurityListMovers(QListWidget* pool, int listId, QWidget* parent)
    : QObject(parent), m_pool(pool), m_list(MakeSecurityList(listId, parent)), m_buttons(new QWidget(parent))
{
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    struct Mover
    {
        const char* caption;
        bool toList;
        bool all;
    };
    const Mover movers[] = {{">", true, false}, {">>", true, true}, {"<", false, false}, {"<<", false, true}};
    // The order of the table fixes the ids: list 1352 gives ">" the id 1353 and "<<" the id 1356.
    int id = listId + 1;
    for (const Mover& m : movers) {
        auto* button = new QToolButton(m_buttons);
        button->setObjectName(SecurityIdName(id++));
        button->setText(QString::fromLatin1(m.caption));
        button->setFixedSize(24, 24);
        row->addWidget(button);
        m_movers.append(button);
        // m is captured by value because the table is gone once the constructor returns.
        connect(button, &QToolButton::clicked, this, [this, m] {
            if (m.toList)
                Move(m_pool, m_list, m.all);
            else
                Move(m_list, m_pool, m.all);
        });
    }
}

void SecurityListMovers::Move(QListWidget* from, QListWidget* to, bool all)
{
    QList<int> rows;
    for (int i = 0; i < from->count(); ++i)
        if (all || from->item(i)->isSelected())
            rows.append(i);
    for (int row : rows)
        to->addItem(from->item(row)->text());
    // The texts are copied before this, and the rows go from the bottom up: with rows 1 and 3,
    // taking 1 first would shift 3 to 2. takeItem hands over ownership, hence the delete.
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        delete from->takeItem(rows[i]);
}

void SecurityListMovers::Fill(const QByteArrayList& entries)
{
    for (const QByteArray& entry : entries) {
        const QString prefix = FromCp1252(entry);
        for (int i = 0; i < m_pool->count(); ++i) {
            if (m_pool->item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) {
                m_list->addItem(m_pool->item(i)->text());
                delete m_pool->takeItem(i);
                // One entry takes one line; i is also stale after the removal.
                break;
            }
        }
    }
}

QByteArrayList SecurityListMovers::Result() const
{
    QByteArrayList codes;
    for (int i = 0; i < m_list->count(); ++i)
        codes.append(GroupCode(ToCp1252(m_list->item(i)->text())));
    return codes;
}

void SecurityListMovers::SetEnabled(bool on)
{
    m_list->setEnabled(on);
    for (QAbstractButton* b : m_movers)
        b->setEnabled(on);
}
