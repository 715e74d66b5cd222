#pragma once

#include <QByteArrayList>
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// What the Options sheet shows and returns.
struct EditorOptionValues
{
    QByteArray server;
    int port = 2011;
    int nextIdOption = 0;
    int lowestFreeId = 1;
    int nextId = 1;
    QByteArrayList printers;
    QByteArray psPrinter;
    int recentList = 8;
};

// "Server": the editor's map server and port, with the questions asked
// when either leaves its default.
class CServerPage : public QWidget
{
    Q_OBJECT
public:
    enum ControlId { IdServer = 41170, IdPort = 41171 };

    // editMode: whether saving is still possible; leaveEditMode switches
    // it off when the user changes the server anyway.
    CServerPage(const EditorOptionValues& values, bool editMode,
                std::function<void()> leaveEditMode, QWidget* parent = nullptr);

    void OnKillFocusPort();
    void OnKillFocusServer();
    QByteArray Server() const;
    int Port() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_server;
    QLineEdit* m_port;
    QByteArray m_previousServer;
    bool m_editMode;
    std::function<void()> m_leaveEditMode;
};

// The Options sheet: pages "Server", "IDs", "Postscript" and "Recent Map
// List", no Apply button.
class COptionsSheet : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IdNextUnused = 41180,
        IdSpecific = 41181,
        IdNextId = 41182,
        IdLowestFree = 41183,
        IdPrinters = 41185,
        IdRecentList = 41190,
    };

    COptionsSheet(const EditorOptionValues& values, bool editMode,
                  std::function<void()> leaveEditMode, QWidget* parent = nullptr);

    // The values as the pages hold them now.
    EditorOptionValues Values() const;
    CServerPage* ServerPage() const { return m_serverPage; }

private:
    CServerPage* m_serverPage;
    QRadioButton* m_specific;
    QSpinBox* m_nextId;
    QComboBox* m_printers;
    QSpinBox* m_recent;
    EditorOptionValues m_values;
};
