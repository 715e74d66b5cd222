#pragma once

#include <QByteArrayList>
#include <QList>
#include <QObject>

class QAbstractButton;
class QGroupBox;
class QListWidget;
class QWidget;

// What the map and object security dialogs share: the group pools, the
// group lists with their four movers, and the ids of their controls.
namespace MapSecurityDlgIds {
constexpr int GroupPool = 1344;
constexpr int FullAccess = 1352;   // movers 1353 to 1356
constexpr int ReadOnly = 1358;     // movers 1359 to 1362
constexpr int SetSecurityPool = 1378;
} // namespace MapSecurityDlgIds

QString SecurityIdName(int id);
// A list box of the dialogs (several lines selectable), named by its id.
QListWidget* MakeSecurityList(int id, QWidget* parent);

// One group list beside its pool: ">" moves the pool's selected lines into
// the list, ">>" all of them, "<" the list's selected lines back, "<<" all
// back. The buttons have the ids list + 1 to list + 4.
class SecurityListMovers : public QObject
{
    Q_OBJECT
public:
    SecurityListMovers(QListWidget* pool, int listId, QWidget* parent);

    QListWidget* List() const { return m_list; }
    // The four movers in their row.
    QWidget* Buttons() const { return m_buttons; }
    // Each entry takes the first pool line that begins with it (case
    // insensitive) out of the pool; entries without one are dropped.
    void Fill(const QByteArrayList& entries);
    // The list's lines cut to their five-character codes.
    QByteArrayList Result() const;
    void SetEnabled(bool on);

private:
    static void Move(QListWidget* from, QListWidget* to, bool all);

    QListWidget* m_pool;
    QListWidget* m_list;
    QWidget* m_buttons;
    QList<QAbstractButton*> m_movers;
};

// The pool filled with the dialog's group list.
void FillGroupPool(QListWidget* pool, const QByteArrayList& groups);
// A group box captioned title around the widgets, one above the other.
QGroupBox* SecurityGroupBox(const QString& title, const QList<QWidget*>& widgets, QWidget* parent);
