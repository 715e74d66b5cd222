/*
 * Turns paint, mouse, key and timer events into calls on the controller and repaints what they
 * changed. Points arrive in client coordinates and pass through m_layout on their way to the
 * controller, so the layout has to stay in step with the viewport and the scroll bars; syncLayout
 * sees to that and informs the grid snapper too. After an edit UpdateScrollSizes computes the
 * extent again and forgets the hovered object, which may be gone. A drag runs from press through
 * dragTo to release and is painted from a cached picture, while hovering works only between drags,
 * with a timer of its own.
 */
#include "EditView.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "DesignLook.h"
#include "EditController.h"
#include "EditDocument.h"
#include "EditorProfile.h"
#include "HandleGeometry.h"
#include "LvObject.h"
#include "LvRect.h"
#include "LvTab.h"

namespace {

// The lowest byte is red and the third is blue, the reverse of Qt's own packed order: 0x00FF8000
// gives red 0, green 128, blue 255.
QColor FromColorRef(ColorRef c)
{
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

constexpr int kIdBoxWidth = 40;
// How far an object's drawing may reach beyond its rectangle: borders,
// selection handles and an edit field's cursor-location strip.
constexpr int kPaintSlack = 24;
constexpr int kIdBoxHeight = 20;

} // namespace

EditView::EditView(EditDocument& document, EditController& controller, EditorProfile& profile,
                   QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_document(document)
    , m_controller(controller)
    , m_profile(profile)
    , m_options(profile.ReadViewOptions())
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and neither the hover tip nor
    // the cursor shape would follow the pointer.
    viewport()->setMouseTracking(true);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverTipMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &EditView::OnHoverTimer);
    // The controller's snapper holds the grid settings in use; the view keeps no copy and reads
    // them from there whenever it paints.
    m_controller.Snapper().options = profile.ReadGridOptions();
    m_autoScroll.setInterval(kAutoScrollMs);
    connect(&m_autoScroll, &QTimer::timeout, this, &EditView::OnAutoScrollTimer);
    UpdateScrollSizes();
}

void EditView::OnInitialUpdate()
{
    m_showAllIds = false;
    UpdateScrollSizes();
}

void EditView::UpdateScrollSizes()
{
    const MapHeader& header = m_document.Header();
    m_layout.margins = header.mapRect;
    m_layout.centreVertically = header.view.centreVertically != 0;
    const QSize backdrop = header.backdropPresent
                               ? QSize(header.backdropWidth, header.backdropHeight)
                               : QSize();
    // The extent has to be known before syncLayout, which derives the scroll bar ranges from it.
    m_layout.UpdateScrollSizes(m_document.Objects(), backdrop);
    m_document.Pages().ApplyTo(m_document.Objects());
    syncLayout();
    // The objects may be new (undo, a new map) or gone: hovering starts
    // again with the next move.
    m_hoverTimer.stop();
    // The pointer does not own its object and would dangle after a deletion. Resetting the last
    // position as well keeps trackHover from ignoring a next move that arrives at the same point.
    m_hover = nullptr;
    m_lastPointer = {-1, -1};
    destroyHoverTip();
    viewport()->update();
}

void EditView::syncLayout()
{
    // The order matters: the largest scroll position depends on the client size, and setRange may
    // clamp a bar's value, so the values are read back only after both ranges are set.
    m_layout.clientSize = viewport()->size();
    const QPoint max = m_layout.MaxScrollPosition();
    horizontalScrollBar()->setRange(0, max.x());
    verticalScrollBar()->setRange(0, max.y());
    horizontalScrollBar()->setPageStep(qMax(1, m_layout.clientSize.width()));
    verticalScrollBar()->setPageStep(qMax(1, m_layout.clientSize.height()));
    m_layout.scrollPosition = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    GridSnapper& snapper = m_controller.Snapper();
    snapper.clientSize = m_layout.clientSize;
    snapper.centeringOffset = m_layout.CenteringOffset();
}

void EditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    syncLayout();
}

void EditView::scrollContentsBy(int, int)
{
    // The drag frame is a picture in client coordinates, so after a scroll it would show the map
    // at the old place; an empty one makes the next paint during a drag build it again.
    m_dragFrame = QPixmap();
    m_layout.scrollPosition = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    viewport()->update();
}

void EditView::setOptions(const ViewOptions& options)
{
    m_options = options;
    m_profile.WriteViewOptions(m_options);
    viewport()->update();
}

void EditView::OnViewMargins()
{
    ViewOptions o = m_options;
    o.showMargins = !o.showMargins;
    setOptions(o);
}

void EditView::OnViewBackdrop()
{
    ViewOptions o = m_options;
    o.showBackdrop = !o.showBackdrop;
    setOptions(o);
}

void EditView::OnViewMap()
{
    ViewOptions o = m_options;
    o.showMap = !o.showMap;
    setOptions(o);
}

void EditView::OnViewAlternate()
{
    ViewOptions o = m_options;
    AlternateMapAndBackdrop(o);
    setOptions(o);
}

const GridOptions& EditView::Grid() const
{
    return m_controller.Snapper().options;
}

void EditView::SetGridOptions(const GridOptions& options)
{
    m_controller.Snapper().options = options;
    m_profile.WriteGridOptions(options);
    syncLayout();
    viewport()->update();
}

void EditView::EnterTabOrderMode()
{
    m_tabOrder.Enter();
    viewport()->update();
}

bool EditView::LeaveTabOrderMode()
{
    // Only the active flag is cleared, so the result of the clicks can still be read for the
    // return value.
    m_tabOrder.active = false;
    viewport()->update();
    return m_tabOrder.orderChanged;
}

void EditView::drawTabOrderLabels(QPainter& painter) const
{
    painter.save();
    // The label squares are in map coordinates, so the painter's origin is moved to the map's; the
    // numbers count from 1 in the order Labelled returns the objects.
    painter.translate(m_layout.MapToClient({0, 0}));
    const std::vector<CLvObject*> labelled = TabOrderMode::Labelled(m_document.Objects());
    for (size_t i = 0; i < labelled.size(); ++i) {
        const QRect square = TabOrderMode::LabelSquare(*labelled[i]).ToQRect();
        painter.fillRect(square, QColor(0, 0, 128));
        painter.setPen(Qt::white);
        painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, QString::number(i + 1));
    }
    painter.restore();
}

void EditView::OnShowAllIds()
{
    m_showAllIds = !m_showAllIds;
    viewport()->update();
}

namespace {

// Whether an object's drawing may reach into the map rectangle.
bool Meets(const CLvObject& object, const QRect& exposed)
{
    // The corners may be in either order, hence the normalising. An object whose right edge is at
    // 100 still counts for an exposed strip starting at 120, because the slack carries it to 124.
    return object.rect.Normalized().Inflated(kPaintSlack, kPaintSlack).ToQRect().intersects(exposed);
}

} // namespace

void EditView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    // With no drag going on the scene is painted directly, and the frame of an earlier drag is
    // released so that the next one cannot start from an outdated picture.
    if (!m_controller.Dragging()) {
        m_dragFrame = QPixmap();
        paintScene(painter, exposed, nullptr);
        paintSelection(painter, exposed);
        if (m_tabOrder.active)
            drawTabOrderLabels(painter);
        return;
    }
    // While a drag lasts the map stays as it was but for the object that
    // follows the mouse: it is painted once and then only copied.
    CLvObject* tracked = m_controller.Tracked();
    if (tracked && m_document.IndexOf(tracked) < 0)
        tracked = nullptr; // an object being made is only its outline
    // An emptied pixmap has size 0 by 0, so this one test covers the first paint of a drag, a
    // scroll and a resize. The frame takes in the whole viewport, not just the exposed part,
    // because later paints copy other parts of it.
    if (m_dragFrame.size() != viewport()->size()) {
        m_dragFrame = QPixmap(viewport()->size());
        QPainter frame(&m_dragFrame);
        paintScene(frame, viewport()->rect(), tracked);
    }
    painter.drawPixmap(exposed, m_dragFrame, exposed);
    // The tracked object was left out of the frame and is drawn here under the same visibility
    // conditions as in paintScene. It lies above all other objects while the drag lasts, wherever
    // it stands in the list.
    if (tracked && m_options.showMap && tracked->IsVisible() && tracked->GetPageVisible()) {
        painter.save();
        painter.translate(m_layout.MapToClient({0, 0}));
        MapDC dc{painter};
        DrawDesignLook(*tracked, dc, m_document.Pages());
        painter.restore();
    }
    paintSelection(painter, exposed);
}

void EditView::paintScene(QPainter& painter, const QRect& client, const CLvObject* skipped) const
{
    // the part of the map to paint; objects wholly outside it are skipped
    const QRect exposed = client.translated(-m_layout.MapToClient({0, 0}));
    painter.fillRect(client, FromColorRef(m_document.Header().view.backgroundColor));
    // Option 1 puts the grid beneath backdrop and objects, option 0 on top of them. Both calls
    // stand outside the translated section because drawGrid works in client coordinates.
    const GridOptions& grid = m_controller.Snapper().options;
    if (grid.gridOption == 1)
        drawGrid(painter);
    // Map coordinates from here on.
    painter.save();
    painter.translate(m_layout.MapToClient({0, 0}));
    if (m_options.showBackdrop && !m_document.Backdrop().isNull())
        painter.drawImage(QPoint(0, 0), m_document.Backdrop());
    if (m_options.showMargins)
        drawMargins(painter);
    if (m_options.showMap) {
        MapDC dc{painter};
        for (const auto& object : m_document.Objects())
            if (object.get() != skipped && object->IsVisible() && object->GetPageVisible() &&
                Meets(*object, exposed))
                DrawDesignLook(*object, dc, m_document.Pages());
        if (m_showAllIds)
            drawIdBoxes(painter);
    }
    painter.restore();
    if (grid.gridOption == 0)
        drawGrid(painter);
}

void EditView::paintSelection(QPainter& painter, const QRect& client) const
{
    const QRect exposed = client.translated(-m_layout.MapToClient({0, 0}));
    painter.save();
    painter.translate(m_layout.MapToClient({0, 0}));
    for (CLvObject* object : m_controller.Selection()) {
        if (!Meets(*object, exposed))
            continue;
        const SelectionHandles handles = HandlesOf(*object);
        painter.setBrush(Qt::NoBrush);
        if (handles.moveHandle == kMoveHandle) {
            painter.setPen(QPen(Qt::blue, 1, Qt::DotLine));
            painter.drawRect(object->rect.Normalized().Inflated(2, 2).ToQRect());
        } else {
            // a line's band runs along it, five wider than the line
            const MapRect& ends = object->rect;
            painter.setPen(QPen(Qt::blue, object->weight + 5, Qt::DotLine, Qt::FlatCap));
            // The raw ends are used because normalising could flip the slope: a line from (0, 50)
            // to (40, 10) would become (0, 10) to (40, 50), the other diagonal.
            painter.drawLine(ends.left, ends.top, ends.right, ends.bottom);
        }
        painter.setPen(Qt::black);
        painter.setBrush(object == m_controller.Dominant() ? Qt::blue : Qt::white);
        // A one pixel pen makes drawRect cover one pixel more to the right and below than the
        // rectangle's size, so each square is reduced by one: a 7 by 7 handle fills exactly 7 by 7
        // pixels.
        for (int i = 0; i < handles.drawn; ++i)
            if (!handles.squares[size_t(i)].IsEmpty())
                painter.drawRect(handles.squares[size_t(i)].ToQRect().adjusted(0, 0, -1, -1));
    }
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const MapRect& outline : m_controller.DragOutlines())
        painter.drawRect(outline.ToQRect());
    painter.restore();
}

void EditView::drawGrid(QPainter& painter) const
{
    const GridOptions& grid = m_controller.Snapper().options;
    // A step of 0 would never advance the loops below, and a step of 1 would cover the whole
    // surface with lines.
    if (!grid.showGrid || grid.markEvery <= 1)
        return;
    // The offset ties the lines to the positions objects snap to; with an offset of 3 and a step
    // of 10 they fall at 3, 13, 23 and so on.
    const QPoint offset = m_controller.Snapper().GridOffset();
    painter.setPen(QColor(224, 224, 224));
    const QSize size = viewport()->size();
    for (int x = offset.x(); x < size.width(); x += grid.markEvery)
        painter.drawLine(x, 0, x, size.height());
    for (int y = offset.y(); y < size.height(); y += grid.markEvery)
        painter.drawLine(0, y, size.width(), y);
}

void EditView::drawMargins(QPainter& painter) const
{
    const MapRect& m = m_layout.margins;
    // With all four margins zero no frames are drawn at all; one nonzero margin is enough to show
    // both.
    if (!m.left && !m.top && !m.right && !m.bottom)
        return;
    painter.setPen(QPen(QColor(0, 0, 255), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_layout.ExtentInMap().ToQRect());
    painter.drawRect(m_layout.MapAreaInMap().ToQRect());
}

void EditView::drawIdBoxes(QPainter& painter) const
{
    for (const auto& object : m_document.Objects()) {
        if (!object->IsVisible())
            continue;
        const MapRect n = object->rect.Normalized();
        const QRect box(n.left, n.top, kIdBoxWidth, kIdBoxHeight);
        painter.fillRect(box, QColor(255, 0, 0));
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::number(object->ID));
    }
}

void EditView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (!m_controller.Dragging()) {
            emit propertiesRequested();
            return;
        }
        // the right button ends a drag with nothing changed
        m_autoScroll.stop();
        m_controller.Cancel();
        viewport()->update();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_hoverTimer.stop();
    destroyHoverTip();
    // A left press ends the display of the IDs; the toggle can only switch it off here, as it is
    // known to be on.
    if (m_showAllIds)
        OnShowAllIds();
    if (m_tabOrder.active) {
        // The state before the click is kept so that the document is marked only by the click that
        // turns orderChanged on, not by every later one.
        const bool before = m_tabOrder.orderChanged;
        const bool goesOn = m_tabOrder.Click(m_document.Objects(), m_layout.ClientToMap(event->position().toPoint()),
                                             event->modifiers() & Qt::ControlModifier);
        if (m_tabOrder.orderChanged && !before)
            m_document.SetModifiedFlag(true);
        viewport()->update();
        if (!goesOn)
            emit tabOrderEnded();
        emit mapChanged();
        return;
    }
    // The page is switched before the press is handed on, so the controller already finds the
    // objects of the new page and an empty selection.
    showTabPageAt(m_layout.ClientToMap(event->position().toPoint()));
    m_controller.Press(m_layout.ClientToMap(event->position().toPoint()),
                       event->modifiers() & Qt::ShiftModifier,
                       event->modifiers() & Qt::ControlModifier);
    viewport()->update();
}

void EditView::showTabPageAt(QPoint map)
{
    if (m_controller.Tool() != kGrabberTool)
        return;
    auto* tab = dynamic_cast<CLvTab*>(m_controller.HitTestObject(map, false));
    if (!tab)
        return;
    // A negative page means the press hit the control but none of its tabs. That case and a press
    // on the page already shown leave the selection alone.
    const int page = TabStripPageAt(*tab, map);
    if (page < 0 || page == m_document.Pages().ShownPage(tab->ID))
        return;
    m_document.Pages().Show(tab->ID, page);
    // Show only records the choice; ApplyTo carries it over to the objects, whose page visibility
    // painting relies on.
    m_document.Pages().ApplyTo(m_document.Objects());
    // what is selected on the page now hidden is not to be moved blind
    m_controller.ClearSelection();
    viewport()->update();
}

void EditView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    if (m_controller.Dragging()) {
        dragTo(client);
        return;
    }
    // With a button held but no drag the hovered object stays as it is, while the cursor is still
    // brought up to date.
    if (event->buttons() == Qt::NoButton)
        trackHover(client);
    updateCursor(client, event->modifiers() & Qt::ControlModifier);
}

void EditView::trackHover(QPoint client)
{
    // A repeated event at an unchanged position must not get through, as it would remove a tip
    // already shown and start the waiting time again.
    if (m_controller.Tool() != kGrabberTool || m_showAllIds || client == m_lastPointer)
        return;
    m_lastPointer = client;
    destroyHoverTip();
    // A point outside the viewport gives no object and so ends the hovering; leaveEvent relies on
    // this when it passes (-1, -1).
    const bool inside = viewport()->rect().contains(client);
    CLvObject* hovered =
        inside ? m_controller.HitTestObject(m_layout.ClientToMap(client), false) : nullptr;
    if (m_controller.UpdateHover(hovered))
        viewport()->update();
    // Each accepted move starts the wait afresh, so the tip appears only once the pointer has
    // rested on an object for the full interval.
    m_hoverTimer.stop();
    m_hover = hovered;
    if (m_hover)
        m_hoverTimer.start();
}

void EditView::OnHoverTimer()
{
    if (!m_hover || m_controller.Dragging())
        return;
    destroyHoverTip();
    m_hoverTip = new QLabel(QStringLiteral("ID=%1").arg(m_hover->ID), viewport());
    m_hoverTip->setObjectName(QStringLiteral("65535"));
    // its own roles: a child of the viewport would take the viewport's
    // (white) base colour
    m_hoverTip->setBackgroundRole(QPalette::Window);
    m_hoverTip->setForegroundRole(QPalette::WindowText);
    m_hoverTip->setAutoFillBackground(true);
    QPalette palette = m_hoverTip->palette();
    palette.setColor(QPalette::Window, QColor(255, 249, 157));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_hoverTip->setPalette(palette);
    m_hoverTip->setFont(font());
    // With the pointer at (100, 50) and a text 14 high, the label's top left corner is at (102,
    // 34) and it covers rows 34 to 47.
    const QSize extent = m_hoverTip->fontMetrics().size(Qt::TextSingleLine, m_hoverTip->text());
    // 2 right of the pointer, its bottom 2 above it.
    m_hoverTip->setGeometry(QRect(QPoint(m_lastPointer.x() + 2, m_lastPointer.y() - 2 - extent.height()),
                                  extent));
    // A child created after its parent became visible stays hidden until it is shown explicitly.
    m_hoverTip->show();
}

void EditView::destroyHoverTip()
{
    // Deleting null does nothing, so this may be called with no tip up; the pointer is cleared
    // because HoverTip hands it out and the next call deletes it again.
    delete m_hoverTip;
    m_hoverTip = nullptr;
}

void EditView::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    if (!m_controller.Dragging())
        trackHover({-1, -1});
}

void EditView::updateCursor(QPoint client, bool ctrl)
{
    static const QHash<int, Qt::CursorShape> kShapes{
        {30983, Qt::SizeFDiagCursor}, {30984, Qt::SizeBDiagCursor}, {30985, Qt::SizeVerCursor},
        {30986, Qt::SizeHorCursor},   {30987, Qt::SizeAllCursor},   {2131, Qt::PointingHandCursor},
        {2132, Qt::DragCopyCursor},
    };
    // An ID of 0 removes the viewport's own cursor so that the inherited one shows, whereas an ID
    // missing from the table gives the plain arrow.
    const int id = m_showAllIds ? 0 : m_controller.CursorAt(m_layout.ClientToMap(client), ctrl);
    if (id)
        viewport()->setCursor(kShapes.value(id, Qt::ArrowCursor));
    else
        viewport()->unsetCursor();
}

void EditView::dragTo(QPoint client)
{
    // Kept for the timer: a mouse held still beyond the edge sends no further moves, yet the
    // scrolling has to go on.
    m_lastDragPoint = client;
    const AutoScroll scroll = AutoScrollAt(client, m_layout.clientSize);
    if (scroll.Scrolls()) {
        // Let the extent hold the point, then scroll one step.
        const QPoint mapPoint = m_layout.ClientToMap(scroll.point);
        // When the extent grows the bars need their new ranges first; otherwise setValue below
        // would clamp the step to the old end.
        if (m_layout.UpdateScrollSizes(m_document.Objects(), {}, &mapPoint))
            syncLayout();
        const QPoint next =
            ScrolledPosition(m_layout.scrollPosition, scroll.step, m_layout.MaxScrollPosition());
        // Moving a bar leads to scrollContentsBy, which discards the drag frame, so the map is
        // painted anew at its new position.
        horizontalScrollBar()->setValue(next.x());
        verticalScrollBar()->setValue(next.y());
        m_layout.scrollPosition = next;
        // Starting a running timer would restart its interval, and a steady stream of moves could
        // then put off the next tick again and again.
        if (!m_autoScroll.isActive())
            m_autoScroll.start();
    } else {
        m_autoScroll.stop();
    }
    // The area is taken before and after the move: the first erases the old outlines, the second
    // shows the new ones.
    const QRegion before = dragDamage();
    // The conversion comes after any scrolling, so the map point belongs to the position now on
    // screen.
    m_controller.MouseMove(m_layout.ClientToMap(scroll.point));
    // only what the drag changed is painted again, unless the view scrolled
    if (scroll.Scrolls())
        viewport()->update();
    else
        viewport()->update(before | dragDamage());
}

QRegion EditView::dragDamage() const
{
    QRegion damage;
    const QPoint origin = m_layout.MapToClient({0, 0});
    for (const MapRect& outline : m_controller.DragOutlines())
        damage |= outline.Normalized().Inflated(2, 2).ToQRect().translated(origin);
    // Selected objects get the same slack as in Meets, since borders and handles lie outside the
    // rectangle and would otherwise leave traces behind.
    for (const CLvObject* object : m_controller.Selection())
        damage |= object->rect.Normalized().Inflated(kPaintSlack, kPaintSlack).ToQRect().translated(origin);
    return damage;
}

void EditView::OnAutoScrollTimer()
{
    // A drag can end without the timer being stopped, so each tick checks first. Otherwise it
    // replays the last drag point, and dragTo stops the timer once that point no longer scrolls.
    if (!m_controller.Dragging()) {
        m_autoScroll.stop();
        return;
    }
    dragTo(m_lastDragPoint);
}

void EditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_autoScroll.stop();
    // The release point goes through the same adjustment as the moves, so the object is dropped
    // where the last outline showed it, even with the pointer beyond the edge.
    const QPoint client = AutoScrollAt(event->position().toPoint(), m_layout.clientSize).point;
    const bool changed = m_controller.Release(m_layout.ClientToMap(client));
    // Done even when nothing changed, because scrolling during the drag may have enlarged the
    // extent to hold the pointer.
    UpdateScrollSizes();
    emit pressHandled();
    if (changed)
        emit mapChanged();
}

bool EditView::focusNextPrevChild(bool next)
{
    if (m_controller.SelectNext(next))
        viewport()->update();
    // Reporting success even when no object was selected keeps the focus in the view; false would
    // let Tab move on to another widget.
    return true;
}

void EditView::keyReleaseEvent(QKeyEvent* event)
{
    // A key event carries no pointer position, so it is asked for; the cursor then changes at once
    // instead of at the next move.
    if (event->key() == Qt::Key_Control)
        updateCursor(viewport()->mapFromGlobal(QCursor::pos()), false);
    QAbstractScrollArea::keyReleaseEvent(event);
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
    // Cancelling leaves changed false, so no mapChanged goes out, but the repaint at the end still
    // removes the outlines.
    case Qt::Key_Escape: m_controller.Cancel(); m_autoScroll.stop(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with Alt asks for no properties here; it only leads to the repaint below.
        if (event->modifiers() & Qt::AltModifier)
            break;
        emit propertiesRequested();
        return;
    case Qt::Key_Control:
        updateCursor(viewport()->mapFromGlobal(QCursor::pos()), true);
        return;
    // Other keys go to the base class, which scrolls on Page Up and Page Down, for instance.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    if (changed) {
        // The layout is renewed before the signal, so whoever handles it finds the new extent.
        UpdateScrollSizes();
        emit mapChanged();
    }
    viewport()->update();
}
