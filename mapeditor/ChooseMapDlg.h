#pragma once

#include <QDialog>
#include <QHash>
#include <memory>

#include "MapChooserTree.h"

class EditorServerLink;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The editor's file dialog on the map server: a tree of the server's
// folders of maps (or images) and a name field. It talks to the server on a
// connection of its own, open while the dialog lives.
class CChooseMapDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IdOk = 1, IdCancel = 2, IdTree = 41015, IdRefresh = 41016, IdName = 41019 };

    // server: the map server the editor uses (host, port and window id).
    CChooseMapDlg(const EditorServerLink& server, int mode, const QByteArray& title,
                  QWidget* parent = nullptr);
    ~CChooseMapDlg() override;

    // Connects and lists the top folder; "Can't connect to map server" and
    // an empty tree when the server cannot be reached.
    void OnInitDialog();
    const QByteArray& ChosenName() const { return m_chosen; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnRefresh();
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnSelectionChanged(QTreeWidgetItem* item);
    void OnNameChanged(const QString& text);
    void OnDoubleClick(QTreeWidgetItem* item);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, MapChooserTree::Node& node);
    void AddChildren(QTreeWidgetItem* item, MapChooserTree::Node& node);
    MapChooserTree::Node* NodeOf(QTreeWidgetItem* item) const;
    QByteArray Name() const;

    std::unique_ptr<EditorServerLink> m_link;
    MapChooserTree m_tree;
    QHash<const MapChooserTree::Node*, QTreeWidgetItem*> m_items;
    QTreeWidget* m_treeWidget;
    QLineEdit* m_name;
    QPushButton* m_ok;
    QByteArray m_chosen;
    bool m_guard = false;
    bool m_started = false;
};
