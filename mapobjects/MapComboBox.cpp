#include "MapComboBox.h"

MapComboBox::MapComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void MapComboBox::showPopup()
{
    dropped_ = true;
    emit droppedDown();
    QComboBox::showPopup();
}

void MapComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (!dropped_)
        return;
    dropped_ = false;
    emit closedUp();
}
