#include "EditView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "EditController.h"
#include "EditDocument.h"
#include "HandleGeometry.h"
#include "LvObject.h"
#include "LvRect.h"

namespace {

QColor FromColorRef(ColorRef c)
{
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

} // namespace

EditView::EditView(EditDocument& document, EditController& controller, QWidget* parent)
    : QWidget(parent), m_document(document), m_controller(controller)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setMinimumSize(800, 600);
}

void EditView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FromColorRef(m_document.Header().view.backgroundColor));
    const GridOptions& grid = m_controller.Snapper().options;
    if (grid.showGrid && grid.markEvery > 1) {
        painter.setPen(QColor(224, 224, 224));
        for (int x = 0; x < width(); x += grid.markEvery)
            painter.drawLine(x, 0, x, height());
        for (int y = 0; y < height(); y += grid.markEvery)
            painter.drawLine(0, y, width(), y);
    }
    MapDC dc{painter};
    for (const auto& object : m_document.Objects())
        object->DrawIfVisible(dc);
    for (CLvObject* object : m_controller.Selection()) {
        const auto* r = dynamic_cast<const CLvRect*>(object);
        const auto squares =
            HandleSquares(object->rect, r && r->fixedWidth, r && r->fixedHeight);
        painter.setPen(QPen(Qt::blue, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(object->rect.Normalized().Inflated(2, 2).ToQRect());
        painter.setPen(Qt::black);
        painter.setBrush(object == m_controller.Dominant() ? Qt::blue : Qt::white);
        for (int i = 0; i < kMoveHandle; ++i)
            if (!squares[size_t(i)].IsEmpty())
                painter.drawRect(squares[size_t(i)].ToQRect().adjusted(0, 0, -1, -1));
    }
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const MapRect& outline : m_controller.DragOutlines())
        painter.drawRect(outline.ToQRect());
}

void EditView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        m_controller.Cancel();
        update();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_controller.Press(event->position().toPoint(), event->modifiers() & Qt::ShiftModifier,
                       event->modifiers() & Qt::ControlModifier);
    update();
}

void EditView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_controller.Dragging())
        return;
    m_controller.MouseMove(event->position().toPoint());
    update();
}

void EditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_controller.Release(event->position().toPoint()))
        emit mapChanged();
    update();
}

void EditView::keyPressEvent(QKeyEvent* event)
{
    bool changed = false;
    switch (event->key()) {
    case Qt::Key_Up: changed = m_controller.Nudge(0, -1); break;
    case Qt::Key_Down: changed = m_controller.Nudge(0, 1); break;
    case Qt::Key_Left: changed = m_controller.Nudge(-1, 0); break;
    case Qt::Key_Right: changed = m_controller.Nudge(1, 0); break;
    case Qt::Key_Delete: changed = m_controller.DeleteSelection(); break;
    case Qt::Key_Escape: m_controller.Cancel(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    if (changed)
        emit mapChanged();
    update();
}
