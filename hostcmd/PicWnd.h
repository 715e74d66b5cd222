#pragma once

#include <QByteArray>
#include <QWidget>

class CHalvaneView;
class QLabel;

// A window of its own that shows one picture under a title (0xE4). It
// deletes itself when closed; Escape and '0' close it.
class CPicWnd : public QWidget
{
    Q_OBJECT

public:
    // view: the terminal view whose picture search path is used and on
    // whose monitor the window is centred.
    explicit CPicWnd(CHalvaneView* view = nullptr);

    // Loads the picture (a file of the picture search path, the current
    // folder or below) and shows the window centred on the main window's
    // monitor; false when it cannot be read (the window stays hidden).
    bool ShowImage(const QByteArray& file, const QByteArray& title);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CHalvaneView* m_view;
    QLabel* m_picture;
};
