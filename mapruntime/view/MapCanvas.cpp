/*
 * Receives the map's paint, pointer, key and context menu events and passes them on in canvas
 * coordinates, keeping no state but the reference to its view, which must outlive it.
 */
#include "MapCanvas.h"

#include "LvEditView.h"
#include "MapHoverTracker.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

MapCanvas::MapCanvas(CLvEditView& view) : QWidget(&view), m_view(view)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt delivers moves only while a button is held, and hovering would go
    // unnoticed.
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
    // Presses of other buttons also go to the base class, which lets them travel on to the parent.
    if (event->button() != Qt::LeftButton)
        QWidget::mousePressEvent(event);
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_view.hover().TrackMouseOver(at);
    CLvObject* o = m_view.ObjectFromPoint(at.x(), at.y(), 0);
    setCursor(m_view.WantsHand(o) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MapCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    m_view.hover().ShowObjectHelp(event->pos());
}

void MapCanvas::keyPressEvent(QKeyEvent* event)
{
    // Keys the view does not use up go on to the parent.
    if (!m_view.keyPressed(event->key()))
        QWidget::keyPressEvent(event);
}
