#include "MapCanvas.h"

#include "LvEditView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

MapCanvas::MapCanvas(CLvEditView& view) : QWidget(&view), m_view(view)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void MapCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_view.paintMap(painter, event->rect());
}

void MapCanvas::mousePressEvent(QMouseEvent* event)
{
    m_view.mousePressed(event->position().toPoint(), event->button() == Qt::LeftButton);
    if (event->button() != Qt::LeftButton)
        QWidget::mousePressEvent(event);
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    CLvObject* o = m_view.ObjectFromPoint(event->position().toPoint().x(), event->position().toPoint().y(), 0);
    setCursor(m_view.WantsHand(o) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MapCanvas::keyPressEvent(QKeyEvent* event)
{
    if (!m_view.keyPressed(event->key()))
        QWidget::keyPressEvent(event);
}
