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

protected:
    void changeEvent(QEvent* event) override;

private:
    bool dropped_ = false;
    // QComboBox builds its drop-down list on every font change. The first
    // font of a new box (nothing has measured the box yet) does not: the
    // list, built when it is first needed, takes the box's font then.
    bool firstFont_ = true;
};
