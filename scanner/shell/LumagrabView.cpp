/*
 * Shows a copy of one document page, scaled when painted, and turns mouse drags into a crop
 * rectangle. LoadPage copies the page's adjusted bitmap, zoom and crop into the members that
 * painting and the mouse handlers use. A press picks the kind of drag and its anchor, moves and
 * the timer update m_pointer, and the release stores the clipped result in the document. Drag
 * points include the scroll position, so they stay valid when the view scrolls.
 */
#include "LumagrabView.h"

#include <PageImage.h>
#include <ScanDocument.h>
#include <ViewRules.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int kScrollUnit = 10;
constexpr int kHandle = 6;
} // namespace

CLumagrabView::CLumagrabView(ScanDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document)
{
    setObjectName(QStringLiteral("CLumagrabView"));
    viewport()->setMouseTracking(false);
    m_autoScroll.setInterval(50);
    connect(&m_autoScroll, &QTimer::timeout, this, &CLumagrabView::OnAutoScroll);
    connect(&m_document, &ScanDocument::pagesChanged, this, [this] { LoadPage(false); });
}

void CLumagrabView::LoadPage(bool force, int index, bool redraw)
{
    if (m_viewBitmap.isNull())
        force = true;
    if (index < 0)
        index = m_document.currentIndex();
    const ScanPage* page = m_document.page(index);
    if (!page) {
        // Without a page the key is dropped as well, so a later page is not mistaken for the one
        // last shown.
        m_crop = QRect();
        m_viewBitmap = QImage();
        m_hasKey = false;
        resetScrollSizes();
        viewport()->update();
        emit viewChanged();
        return;
    }
    // The key holds the settings the view copies from the page, so a page with the same ones can
    // skip the call to adjusted.
    const PageKey key{index, page->reserved, page->sizeIndex, page->colourMode, page->zoom,
                      page->sharpness, page->brightness, page->contrast, page->crop};
    // A page whose bitmap changed (rotated, cropped) is always copied again.
    if (!force && m_hasKey && key == m_shownKey && page->bitmap.size() == m_viewBitmap.size())
        return;
    m_shownKey = key;
    m_hasKey = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_viewBitmap = adjusted(page->bitmap, page->sharpness, page->brightness, page->contrast);
    QApplication::restoreOverrideCursor();
    m_zoom = page->zoom;
    m_crop = page->crop;
    if (redraw) {
        resetScrollSizes();
        viewport()->update();
    }
    emit viewChanged();
}

QString CLumagrabView::imageDescription() const
{
    if (m_viewBitmap.isNull())
        return {};
    const int depth = m_viewBitmap.depth() == 32 ? 24 : m_viewBitmap.depth();
    return QStringLiteral("%1x%2 %3-bit %4")
        .arg(m_viewBitmap.width())
        .arg(m_viewBitmap.height())
        .arg(depth)
        .arg(colourModeOf(m_viewBitmap) == 2 ? QStringLiteral("color") : QStringLiteral("gray"));
}

QPoint CLumagrabView::scrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CLumagrabView::resetScrollSizes()
{
    const QSize size = m_viewBitmap.isNull() ? QSize(0, 0) : ViewRules::zoomedSize(m_viewBitmap.size(), m_zoom);
    const QSize client = viewport()->size();
    // An image of 850 by 1100 in a viewport of 600 by 800 scrolls by up to 250 and 300; one that
    // fits gets a range of 0.
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height() - client.height()));
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setPageStep(client.height());
    horizontalScrollBar()->setSingleStep(kScrollUnit);
    verticalScrollBar()->setSingleStep(kScrollUnit);
}

void CLumagrabView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    resetScrollSizes();
}

void CLumagrabView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (m_viewBitmap.isNull())
        return;
    const QPoint scroll = scrollPosition();
    const QRect image(-scroll, ViewRules::zoomedSize(m_viewBitmap.size(), m_zoom));
    painter.drawImage(image, m_viewBitmap);
    // m_crop is not updated while dragging, so the rectangle under way is worked out afresh for
    // each paint.
    const QRect shown = m_drag == Drag::None ? m_crop : draggedRect();
    if (shown.isEmpty())
        return;
    // The tracker: a dotted line with handles inside its corners.
    const QRect r = shown.translated(-scroll);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws its right and bottom lines just outside the given size, so one is
    // taken off to stay within the crop.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (m_drag == Drag::None) {
        // QRect's right and bottom name the last pixel inside, so moving back kHandle - 1, which
        // is 5, sets the 6-pixel square flush with the corner.
        for (const QPoint& corner : {r.topLeft(), r.topRight() - QPoint(kHandle - 1, 0),
                                     r.bottomLeft() - QPoint(0, kHandle - 1),
                                     r.bottomRight() - QPoint(kHandle - 1, kHandle - 1)})
            painter.fillRect(QRect(corner, QSize(kHandle, kHandle)), Qt::black);
    }
}

QRect CLumagrabView::draggedRect() const
{
    switch (m_drag) {
    case Drag::Band:
    // The anchor is the fixed corner in both cases: where the press fell, or the corner opposite
    // the handle.
    case Drag::Resize: return ViewRules::rectBetween(m_anchor, m_pointer);
    case Drag::Move: return m_dragStartRect.translated(m_pointer - m_anchor);
    case Drag::None: break;
    }
    return m_crop;
}

void CLumagrabView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_viewBitmap.isNull()) {
        QApplication::beep();
        return;
    }
    const QPoint at = event->position().toPoint() + scrollPosition();
    m_pointer = at;
    if (m_crop.isEmpty() || !m_crop.contains(at)) {
        m_crop = QRect();
        m_drag = Drag::Band;
        m_anchor = at;
    } else {
        // A corner handle resizes from the opposite corner; inside moves.
        const QRect r = m_crop;
        const QPoint corners[] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
        const QPoint opposite[] = {r.bottomRight(), r.bottomLeft(), r.topRight(), r.topLeft()};
        m_drag = Drag::Move;
        m_anchor = at;
        m_dragStartRect = r;
        for (int i = 0; i < 4; ++i) {
            // Near means at most 12 pixels across and down together: 7 and 5 still grab the
            // corner, 7 and 6 do not. In a small crop several corners may match, and the last one
            // wins.
            if ((corners[i] - at).manhattanLength() <= 2 * kHandle) {
                m_drag = Drag::Resize;
                m_anchor = opposite[i];
            }
        }
    }
    m_autoScroll.start();
    viewport()->update();
}

void CLumagrabView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == Drag::None)
        return;
    m_pointer = event->position().toPoint() + scrollPosition();
    viewport()->update();
}

void CLumagrabView::OnAutoScroll()
{
    if (m_drag == Drag::None) {
        m_autoScroll.stop();
        return;
    }
    // Asked of the cursor on each tick, since a mouse held still outside the viewport sends no
    // move events.
    const QPoint local = viewport()->mapFromGlobal(QCursor::pos());
    const QRect client = viewport()->rect();
    const int dx = local.x() < client.left() ? -kScrollUnit : local.x() > client.right() ? kScrollUnit : 0;
    const int dy = local.y() < client.top() ? -kScrollUnit : local.y() > client.bottom() ? kScrollUnit : 0;
    if (dx || dy) {
        OnScroll(dx, dy);
        // Read after OnScroll, so that m_pointer names the image point now under the cursor.
        m_pointer = local + scrollPosition();
    }
}

void CLumagrabView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drag == Drag::None || event->button() != Qt::LeftButton)
        return;
    m_pointer = event->position().toPoint() + scrollPosition();
    // Must come before m_drag is reset, since draggedRect returns m_crop for None.
    const QRect dragged = draggedRect();
    m_drag = Drag::None;
    m_autoScroll.stop();
    // The points already include the scroll, so none is added here. A click outside the crop
    // without movement gives an empty rectangle and so clears it; a drag between (-10, -5) and
    // (90, 95) is cut to 90 by 95 at the origin.
    m_crop = ViewRules::selectionRect(dragged, QPoint(0, 0), ViewRules::zoomedSize(m_viewBitmap.size(), m_zoom));
    m_document.setCropRect(m_crop);
    viewport()->update();
    emit viewChanged();
}

void CLumagrabView::OnEnlarge()
{
    // m_zoom is not set here; LoadPage takes it from the page.
    if (ViewRules::canEnlarge(pageShown(), m_zoom))
        m_document.setCurrentZoom(ViewRules::enlarged(m_zoom));
}

void CLumagrabView::OnReduce()
{
    if (ViewRules::canReduce(pageShown(), m_zoom))
        m_document.setCurrentZoom(ViewRules::reduced(m_zoom));
}

void CLumagrabView::OnRotate()
{
    if (!pageShown())
        return;
    m_document.rotateCurrentPage();
    // Forced because a square page keeps its size when turned, and the size test in LoadPage alone
    // would not notice the new pixels.
    LoadPage(true);
}

void CLumagrabView::OnCrop()
{
    if (m_crop.isEmpty())
        return;
    m_document.cropCurrentPage();
    LoadPage(true);
}

void CLumagrabView::OnScroll(int dx, int dy)
{
    // setValue also holds the value to the bar's range, so scrolling past an end just stops there.
    horizontalScrollBar()->setValue(std::max(0, horizontalScrollBar()->value() + dx));
    verticalScrollBar()->setValue(std::max(0, verticalScrollBar()->value() + dy));
    viewport()->update();
}
