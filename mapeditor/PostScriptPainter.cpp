/*
 * Lets ordinary QPainter code produce PostScript. A painter on PostScriptCanvas drives
 * PostScriptEngine, which remembers the pen, brush, transform and clip from updateState and uses
 * them in the draw calls that follow. Each draw call maps its coordinates with that transform and
 * passes the result to the PostScriptWriter, which collects the page. The writer is held by
 * reference and must outlive the canvas.
 */
#include "PostScriptPainter.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

#include "Cp1252.h"
#include "PostScriptWriter.h"

namespace {

ColorRef ColorRefOf(const QColor& c)
{
    return MakeColorRef(c.red(), c.green(), c.blue());
}

// Screen resolution, so that text is laid out as the view lays it out.
constexpr int kDpi = 96;

class PostScriptEngine : public QPaintEngine
{
public:
    // The transform features tell QPainter to hand over coordinates untransformed; the draw
    // methods below therefore have to apply m_transform themselves.
    explicit PostScriptEngine(PostScriptWriter& writer)
        : QPaintEngine(PainterPaths | PrimitiveTransform | PixmapTransform | AlphaBlend)
        , m_writer(writer)
    {
    }

    // Nothing to open or close: the page's header and trailer come from the writer's Finish().
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged as dirty are taken over; the rest keep their values from earlier
        // calls.
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
            m_clipped = state.isClipEnabled() && state.clipOperation() != Qt::NoClip;
            if (m_clipped)
                m_clip = painter()->clipBoundingRect().isEmpty() ? QRectF() : painter()->clipBoundingRect();
        }
    }

    void drawPath(const QPainterPath& path) override
    {
        const QPainterPath mapped = m_transform.map(path);
        // The fill comes before the outline, so that the outline lies on top of it. Width 0 is
        // what makes the writer fill instead of stroke.
        if (m_brush.style() != Qt::NoBrush)
            m_writer.Path(mapped, ColorRefOf(m_brush.color()), 0);
        if (m_pen.style() != Qt::NoPen) {
            // At least 1, since a cosmetic pen has width 0 and would otherwise turn the outline
            // into a fill. A pen of 2 at scale 0.25 gives 0.5 and is also raised to 1.
            const double width = std::max(1.0, m_pen.widthF() * m_transform.m11());
            m_writer.Path(mapped, ColorRefOf(m_pen.color()), width);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            // drawPath would fill an open line with the current brush, so the brush is put aside
            // for the call and restored after it.
            const QBrush brush = m_brush;
            m_brush = Qt::NoBrush;
            drawPath(path);
            m_brush = brush;
            return;
        }
        path.closeSubpath();
        drawPath(path);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QFont font = item.font();
        // A font set in points has no pixel size (-1), so it is converted: 12 points at 96 dpi are
        // 16 pixels.
        const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDpi / 72.0;
        const QPointF at = m_transform.map(p);
        // The clip rectangle is in the painter's logical coordinates, so it is tested against p
        // and not the mapped point. Text is kept or dropped whole by its starting point.
        if (m_clipped && !m_clip.isNull() && !m_clip.contains(p))
            return;
        m_writer.TextAt(at.x(), at.y(), ToCp1252(item.text()), ColorRefOf(m_pen.color()),
                        std::max(1.0, size * m_transform.m22()));
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override
    {
        const QRect target = m_transform.mapRect(r).toAlignedRect();
        // QRect's right() and bottom() are the last pixels inside, while MapRect's edges lie just
        // outside: left 10 and width 20 give right() 29 and a map edge of 30.
        m_writer.Image(MapRect{target.left(), target.top(), target.right() + 1, target.bottom() + 1},
                       image.copy(source.toAlignedRect()));
    }

private:
    PostScriptWriter& m_writer;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    bool m_clipped = false;
    QRectF m_clip;
};

} // namespace

PostScriptCanvas::PostScriptCanvas(PostScriptWriter& writer, QSize size)
    : m_engine(std::make_unique<PostScriptEngine>(writer))
    , m_size(size)
{
}

PostScriptCanvas::~PostScriptCanvas() = default;

QPaintEngine* PostScriptCanvas::paintEngine() const
{
    // The canvas keeps ownership, and each call returns the same engine, so what is painted
    // reaches one writer.
    return m_engine.get();
}

int PostScriptCanvas::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // 25.4 mm per inch in whole numbers: 960 pixels * 254 / 960 = 254 mm, which is 10 inches at 96
    // dpi.
    case PdmWidthMM: return m_size.width() * 254 / (kDpi * 10);
    case PdmHeightMM: return m_size.height() * 254 / (kDpi * 10);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}
