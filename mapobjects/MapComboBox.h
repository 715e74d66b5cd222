#pragma once

#include <QComboBox>

// The drop-down list window of a combo box object: tells when its list
// opens and closes.
class MapComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit MapComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;
    bool IsDropped() const { return dropped_; }

signals:
    void droppedDown();
    void closedUp();

private:
    bool dropped_ = false;
};
