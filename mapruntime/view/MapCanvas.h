#pragma once

#include <QWidget>

class CLvEditView;

// The surface a map is drawn on and its object windows live in; hands its
// paint, pointer and key events to the view.
class MapCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit MapCanvas(CLvEditView& view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CLvEditView& m_view;
};
