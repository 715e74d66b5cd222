#pragma once

#include <QWidget>

class EditController;
class EditDocument;

// The editing view: draws the map, the selection's handles and the drag
// outlines, and hands mouse and keys to the controller.
class EditView : public QWidget
{
    Q_OBJECT
public:
    EditView(EditDocument& document, EditController& controller, QWidget* parent = nullptr);

signals:
    void mapChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    EditDocument& m_document;
    EditController& m_controller;
};
