#pragma once

#include <QByteArrayList>
#include <QDialog>

class QCheckBox;
class QListWidget;
class SecurityListMovers;

// What the map security dialog shows and gives back.
struct MapSecurityDlgData
{
    bool enabled = false;
    QByteArray mapName;
    QByteArray mapText;
    QByteArrayList groups; // the group-list lines offered
    QByteArrayList full;
    QByteArrayList readOnly;
    QByteArrayList setSecurity;
};

// "Map Security Settings": the map's Full Access, Read Only and Set
// Security lists. Full Access and Read Only draw from one pool, so a group
// is in one of them at most; Set Security has a pool of its own.
class CMapSecurityDlg : public QDialog
{
    Q_OBJECT
public:
    enum Id {
        IdDialog = 286,
        IdEnable = 1363,
        IdMapName = 1349,
        IdMapText = 1350,
        IdSetSecurity = 1365,
    };

    explicit CMapSecurityDlg(const MapSecurityDlgData& data, QWidget* parent = nullptr);

    // The lists as five-character codes and the check box, after OK.
    MapSecurityDlgData Result() const;

private:
    void applyEnableState();

    MapSecurityDlgData m_data;
    QCheckBox* m_enable;
    QListWidget* m_pool;
    QListWidget* m_setPool;
    SecurityListMovers* m_full;
    SecurityListMovers* m_readOnly;
    SecurityListMovers* m_setSecurity;
};
