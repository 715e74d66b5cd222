#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;

// A window of its own that shows one picture under a title (0xE4). It
// deletes itself when closed.
class CPicWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CPicWnd(QWidget* parent = nullptr);

    // Loads the picture (a file of the current folder or below) and shows
    // the window; false when it cannot be read (the window stays hidden).
    bool ShowImage(const QByteArray& file, const QByteArray& title);

private:
    QLabel* m_picture;
};
