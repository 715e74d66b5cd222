#pragma once

#include <QByteArray>
#include <QDialog>
#include <QStringList>
#include <functional>

class MapHistory;
class QPushButton;
class QTreeWidget;

// "Recently Displayed Maps": the map history, newest first, with the
// displayed and the on-site checksum side by side. "View" (or a double
// click) opens the selected map in the map editor; "Clear" empties the
// history. Modeless; it deletes itself when closed and keeps its place and
// column widths in the profile section "Map History".
class CMapListDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int IDD = 259;
    static constexpr int IDC_VIEW = 1187;
    static constexpr int IDC_CLEAR = 1286;
    static constexpr char kListName[] = "mapList";

    // Shows the history's entries and follows the maps added to it;
    // windowId gives the client's window id, handed to the editor.
    CMapListDlg(MapHistory& history, std::function<QByteArray()> windowId, QWidget* parent = nullptr);
    ~CMapListDlg() override;

    // Puts the entry at the top and keeps at most depth rows.
    void AddEntry(const QByteArray& entry, int depth);

    // The editor's argument vector for a map; empty when the name cannot be
    // handed to it (it would read as one of its switches).
    static QStringList EditorCommand(const QByteArray& windowId, const QByteArray& mapName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnView();
    void OnClear();
    void updateButtons();
    void restorePlacement();
    void savePlacement();

    MapHistory& m_history;
    std::function<QByteArray()> m_windowId;
    QTreeWidget* m_list;
    QPushButton* m_view;
    QPushButton* m_clear;
};
