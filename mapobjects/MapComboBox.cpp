/*
 * Reports the opening and closing of the drop-down list in pairs, and spares a new box the list
 * that its first font change would build.
 */
#include "MapComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <utility>

MapComboBox::MapComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void MapComboBox::changeEvent(QEvent* event)
{
    // The flag is used up by the first font change even when a list view already exists; that view
    // must still get the font through QComboBox.
    if (event->type() == QEvent::FontChange && std::exchange(firstFont_, false) &&
        !findChild<QAbstractItemView*>()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void MapComboBox::showPopup()
{
    dropped_ = true;
    // Emitted before the list shows, so a directly connected slot can still change the items.
    emit droppedDown();
    QComboBox::showPopup();
}

void MapComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Qt may call hidePopup with no list open; the flag then prevents a stray closedUp.
    if (!dropped_)
        return;
    dropped_ = false;
    emit closedUp();
}
