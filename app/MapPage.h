#pragma once

#include <PropertyPage.h>

#include <QByteArray>
#include <QSize>

class QCheckBox;
class QLineEdit;
class QSpinBox;

// The Maps page: the map server and its port, the map cache and its size,
// the version check, new maps (graphics) and the scaling of new maps.
class CMapPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId {
        IdServer = 1001,
        IdServerOption = 1002,
        IdPort = 1003,
        IdCacheDir = 1004,
        IdCacheEnabled = 1005,
        IdCacheSize = 1006,
        IdCheckVersion = 1007,
        IdNewMaps = 1008,
        IdScaleNewMaps = 1009,
        IdScaleWidth = 1010,
        IdScaleHeight = 1011,
    };

    struct Values
    {
        QByteArray server;
        bool serverOption = false;
        int port = 0;
        QByteArray cacheDir;
        int cacheSize = 0;
        int checkVersion = 0;
        bool newMaps = false;
        bool scaleNewMaps = true;
        QSize resolution; // 0 x 0: the screen's own ("default")

        bool operator==(const Values&) const = default;
    };

    explicit CMapPage(const Values& values, QWidget* parent = nullptr);
    Values values() const;

private:
    void Edited();

    const Values m_start;
    QLineEdit* m_server;
    QCheckBox* m_serverOption;
    QSpinBox* m_port;
    QLineEdit* m_cacheDir;
    QSpinBox* m_cacheSize;
    QSpinBox* m_checkVersion;
    QCheckBox* m_newMaps;
    QCheckBox* m_scaleNewMaps;
    QSpinBox* m_scaleWidth;
    QSpinBox* m_scaleHeight;
};
