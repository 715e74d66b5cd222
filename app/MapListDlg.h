#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDialog>
#include <QRect>
#include <functional>
#include <memory>

class IniFile;
class MapHistory;
class ProcessRunner;
class QPushButton;
class QTreeWidget;

// "Recently Displayed Maps": the map history, newest first, with the
// checksum the client computed over each displayed map and the one the
// host stated. "View" opens a map the map document recorded in the map
// editor; "Clear" empties the history. Modeless, deleted when closed; its
// place and column widths are kept in the profile section "Map History".
class CMapListDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IdView = 1187;
    static constexpr int IdClear = 1286;

    // One history entry as a row; checksums not given read "NA".
    struct Row
    {
        char flag = 0;
        QByteArray name;
        QByteArray displayed = "NA";
        QByteArray onSite = "NA";
    };
    static Row ParseEntry(const QByteArray& entry);

    // windowId: the client's window id, passed on to the map editor.
    CMapListDlg(MapHistory& history, IniFile& profile, std::function<QByteArray()> windowId,
                QWidget* parent = nullptr);
    ~CMapListDlg() override;

    // The entry goes on top; rows at index depth and beyond go.
    void AddEntry(const QByteArray& entry, int depth);
    QTreeWidget& list() const { return *m_list; }

    // The selected row's map in the map editor, when the map document
    // recorded it (flag 1).
    void OnView();
    void OnClear();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // All rows again from the history, oldest first so that the newest is
    // on top.
    void Fill();
    QByteArrayList ShownEntries() const;
    void UpdateButtons();
    void RestoreLayout();
    void SaveLayout();

    MapHistory& m_history;
    IniFile& m_profile;
    std::function<QByteArray()> m_windowId;
    std::unique_ptr<ProcessRunner> m_runner;
    QTreeWidget* m_list;
    QPushButton* m_view;
    QPushButton* m_clear;
    // The window's place from the profile, until it is first shown.
    QRect m_storedWindow;
};
