#pragma once

#include <QByteArrayList>
#include <QDialog>

class QListWidget;
class SecurityListMovers;

// What the object security dialog shows and gives back.
struct ObjSecurityDlgData
{
    QByteArray mapName = "Map Name Unknown";
    QByteArray mapText = "Map Description Unknown";
    QByteArray objectDescription; // shown as "Object Description: %s"
    QByteArray objectId;
    QByteArrayList groups;
    QByteArrayList full;
    QByteArrayList readOnly;
};

// "Object Security Settings": an object's Full Access and Read Only lists,
// drawn from one pool.
class CObjSecurityDlg : public QDialog
{
    Q_OBJECT
public:
    enum Id {
        IdDialog = 2196,
        IdMapName = 1364,
        IdMapText = 1365,
        IdObjectDescription = 1366,
        IdObjectId = 1367,
    };

    explicit CObjSecurityDlg(const ObjSecurityDlgData& data, QWidget* parent = nullptr);

    // The two lists as five-character codes, after OK.
    ObjSecurityDlgData Result() const;

private:
    ObjSecurityDlgData m_data;
    SecurityListMovers* m_full;
    SecurityListMovers* m_readOnly;
};
