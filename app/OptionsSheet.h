#pragma once

#include "MapPage.h"

#include <QDialog>

// View > Options...: the Options sheet with its Maps page.
class COptionsSheet : public QDialog
{
    Q_OBJECT
public:
    COptionsSheet(const MapPageValues& maps, QWidget* parent = nullptr);
    MapPageValues MapValues() const { return m_maps->Values(); }

    void accept() override;

private:
    CMapPage* m_maps;
    int m_openedPort;
};
