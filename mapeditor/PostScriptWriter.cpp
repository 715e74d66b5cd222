/*
 * Collects drawing operators in map coordinates in a body and wraps them into a one-page
 * PostScript document in Finish(). The scale, the flip to y pointing down and the shift of the
 * origin are written once ahead of the body, so the drawing methods write map units unchanged.
 * WriteMapPostScript ties it together: it works out the print geometry, paints the objects through
 * a PostScriptCanvas into the writer and returns the finished bytes.
 */
#include "PostScriptWriter.h"

#include <algorithm>
#include <cstdlib>

#include "EditDocument.h"
#include "MapPrinting.h"
#include "PostScriptPainter.h"
#include "ViewLayout.h"

#include <QPainter>

namespace {

QByteArray Num(double v)
{
    // Fixed notation with a decimal point whatever the locale, and no exponent: 0.5 becomes 0.500.
    return QByteArray::number(v, 'f', 3);
}

} // namespace

// Fits the map's width to the page with the same scale both ways. m_scaleY reads m_scaleX, so
// m_scaleX has to be declared first in the class.
PostScriptWriter::PostScriptWriter(const QByteArray& title, int mapWidth)
    : m_title(title)
    , m_scaleX(mapWidth > 0 ? double(kPageWidth) / mapWidth : 1.0)
    , m_scaleY(m_scaleX)
{
}

// The two directions scale separately here. An empty window width gives scale 1, and an empty
// height takes over the horizontal scale, which avoids a division by zero.
PostScriptWriter::PostScriptWriter(const QByteArray& title, const MapPageMapping& scaling, QSize page)
    : m_title(title)
    , m_scaleX(scaling.window.width() > 0 ? double(scaling.viewport.width()) / scaling.window.width()
                                          : 1.0)
    , m_scaleY(scaling.window.height() > 0
                   ? double(scaling.viewport.height()) / scaling.window.height()
                   : m_scaleX)
    , m_origin(scaling.origin)
    , m_page(page)
{
}

QByteArray PostScriptWriter::StringLiteral(const QByteArray& text)
{
    QByteArray out = "(";
    for (char ch : text) {
        // Unsigned, because a signed char above 0x7F would be negative and end up below 0x20 with
        // a wrong octal code.
        const auto c = static_cast<unsigned char>(ch);
        // Parentheses delimit the string and the backslash starts an escape, so these three are
        // escaped to stand for themselves.
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c > 0x7E) {
            // Padded to three digits, so that a digit following in the text is not read as part of
            // the code: 0xE9 becomes \351 and a line feed \012.
            out += '\\' + QByteArray::number(c, 8).rightJustified(3, '0');
        } else {
            out += ch;
        }
    }
    return out + ')';
}

void PostScriptWriter::SetColor(ColorRef c)
{
    // Red is in the lowest byte and blue in the third, each scaled to 0..1: 0x0000FF gives 1.000
    // 0.000 0.000.
    m_body += Num((c & 0xFF) / 255.0) + ' ' + Num((c >> 8 & 0xFF) / 255.0) + ' ' +
              Num((c >> 16 & 0xFF) / 255.0) + " setrgbcolor\n";
}

void PostScriptWriter::FillRect(const MapRect& rect, ColorRef color)
{
    // rectfill takes a corner with width and height, so the corners are put in order first.
    const MapRect n = rect.Normalized();
    SetColor(color);
    m_body += QByteArray::number(n.left) + ' ' + QByteArray::number(n.top) + ' ' +
              QByteArray::number(n.Width()) + ' ' + QByteArray::number(n.Height()) +
              " rectfill\n";
}

void PostScriptWriter::FrameRect(const MapRect& rect, ColorRef color, int width)
{
    const MapRect n = rect.Normalized();
    SetColor(color);
    // The stroke is centred on the rectangle's edge, so half of width lies outside it.
    m_body += QByteArray::number(width) + " setlinewidth " + QByteArray::number(n.left) + ' ' +
              QByteArray::number(n.top) + ' ' + QByteArray::number(n.Width()) + ' ' +
              QByteArray::number(n.Height()) + " rectstroke\n";
}

void PostScriptWriter::Line(int x1, int y1, int x2, int y2, ColorRef color, int width)
{
    SetColor(color);
    m_body += QByteArray::number(width) + " setlinewidth newpath " + QByteArray::number(x1) +
              ' ' + QByteArray::number(y1) + " moveto " + QByteArray::number(x2) + ' ' +
              QByteArray::number(y2) + " lineto stroke\n";
}

// y is the top of the text, unlike in TextAt: at y 100 and size 12 the baseline is written as 112.
void PostScriptWriter::Text(long long x, long long y, const QByteArray& text, ColorRef color, int size)
{
    SetColor(color);
    // Map space has y down: the font is flipped back so that glyphs stand.
    m_body += "/Helvetica findfont [" + QByteArray::number(size) + " 0 0 " +
              QByteArray::number(-size) + " 0 0] makefont setfont " + QByteArray::number(x) +
              ' ' + QByteArray::number(y + size) + " moveto " + StringLiteral(text) + " show\n";
}

void PostScriptWriter::Image(const MapRect& rect, const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Leaves before gsave is written, so a null image adds nothing and the save and restore stay
    // paired.
    if (rgb.isNull())
        return;
    const MapRect n = rect.Normalized();
    // The image fills a unit square that translate and scale put over the rectangle. Its matrix
    // has a positive height because y already points down here, so the first row lands at the top.
    m_body += "gsave " + QByteArray::number(n.left) + ' ' + QByteArray::number(n.top) +
              " translate " + QByteArray::number(n.Width()) + ' ' + QByteArray::number(n.Height()) +
              " scale " + QByteArray::number(rgb.width()) + ' ' + QByteArray::number(rgb.height()) +
              " 8 [" + QByteArray::number(rgb.width()) + " 0 0 " + QByteArray::number(rgb.height()) +
              " 0 0] currentfile /ASCIIHexDecode filter false 3 colorimage\n";
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const char*>(rgb.constScanLine(y));
        // Scan lines are padded to 4 bytes, so only width * 3 are taken: 15 of 16 for a width of
        // 5. The line breaks are white space to the hex filter.
        m_body += QByteArray(line, qsizetype(rgb.width()) * 3).toHex() + '\n';
    }
    // The > ends the hex data; without it the filter would read on into the operators that follow.
    m_body += ">\ngrestore\n";
}

void PostScriptWriter::Path(const QPainterPath& path, ColorRef color, double width)
{
    if (path.isEmpty())
        return;
    SetColor(color);
    m_body += "newpath";
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            m_body += ' ' + Num(e.x) + ' ' + Num(e.y) + " moveto";
        } else if (e.isLineTo()) {
            m_body += ' ' + Num(e.x) + ' ' + Num(e.y) + " lineto";
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // A curve is stored as three elements: the first control point here, then the second
            // one and the end point. curveto takes them in that order.
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            m_body += ' ' + Num(e.x) + ' ' + Num(e.y) + ' ' + Num(c2.x) + ' ' + Num(c2.y) + ' ' +
                      Num(end.x) + ' ' + Num(end.y) + " curveto";
            // Skips the two data elements just used; the loop's own step moves past the first.
            i += 2;
        }
        m_body += '\n';
    }
    // A width above 0 strokes the path; otherwise it is filled by the path's own rule, which
    // decides whether overlapping parts leave holes.
    if (width > 0)
        m_body += Num(width) + " setlinewidth stroke\n";
    else
        m_body += (path.fillRule() == Qt::OddEvenFill ? "eofill\n" : "fill\n");
}

// Takes the baseline itself and fractional sizes, as the paint engine supplies them. The negative
// height in the font matrix again keeps the glyphs upright.
void PostScriptWriter::TextAt(double x, double baseline, const QByteArray& text, ColorRef color, double size)
{
    SetColor(color);
    m_body += "/Helvetica findfont [" + Num(size) + " 0 0 " + Num(-size) + " 0 0] makefont setfont " +
              Num(x) + ' ' + Num(baseline) + " moveto " + StringLiteral(text) + " show\n";
}

QByteArray PostScriptWriter::Finish()
{
    // A header comment ends with its line, so line feeds in the title become spaces; otherwise the
    // rest of the title would be read as PostScript.
    QByteArray out = "%!PS-Adobe-3.0\n%%Title: " + m_title.left(200).replace('\n', ' ') +
                     "\n%%Pages: 1\n%%BoundingBox: 0 0 " + QByteArray::number(m_page.width()) + ' ' +
                     QByteArray::number(m_page.height()) + "\n%%DocumentMedia: Plain " +
                     QByteArray::number(m_page.width()) + ' ' + QByteArray::number(m_page.height()) +
                     " 0 () ()\n%%EndComments\n%%BeginSetup\n<< /PageSize [" +
                     QByteArray::number(m_page.width()) + ' ' + QByteArray::number(m_page.height()) +
                     "] >> setpagedevice\n%%EndSetup\n%%Page: 1 1\n";
    // Moves the origin to the top left corner and turns y downwards: with page height 792 and
    // scale 0.5, map y 100 lands at 792 - 50 = 742.
    out += "gsave 0 " + QByteArray::number(m_page.height()) + " translate " + Num(m_scaleX) + ' ' +
           Num(-m_scaleY) + " scale\n";
    // Comes after the scale, so the shift is in map units. Widening before the negation keeps the
    // smallest int from overflowing.
    if (!m_origin.isNull())
        out += QByteArray::number(-(long long)m_origin.x()) + ' ' +
               QByteArray::number(-(long long)m_origin.y()) +
               " translate\n";
    out += m_body;
    out += "grestore\nshowpage\n%%EOF\n";
    return out;
}

MapPrintGeometry DocumentPrintGeometry(const EditDocument& document, QSize client)
{
    const MapHeader& header = document.Header();
    MapPrintGeometry geometry;
    geometry.scaleMode = header.printoption;
    geometry.screen = QSize(header.view.designWidth, header.view.designHeight);
    // Without a usable client size the map's design size stands in for the window.
    geometry.client = client.isEmpty() ? geometry.screen : client;
    if (header.backdropPresent)
        geometry.originalResolution = QSize(header.backdropWidth, header.backdropHeight);
    geometry.margins = header.mapRect;
    ViewLayout layout;
    layout.margins = header.mapRect;
    // Needs the margins and the original resolution set above; the latter keeps its default when
    // the map has no backdrop.
    layout.UpdateScrollSizes(document.Objects(), geometry.originalResolution);
    geometry.scroll = layout.extent;
    return geometry;
}

QByteArray WriteMapPostScript(const EditDocument& document, const QByteArray& title, QSize client,
                              QSize page)
{
    const MapPrintGeometry geometry = DocumentPrintGeometry(document, client);
    PostScriptWriter ps(title, MapPageScaling(geometry, page), page);
    {
        // Takes the larger of scroll extent and screen in each direction, and at least 1 x 1: 1024
        // x 3000 and 1280 x 1024 give 1280 x 3000. The block ends the painter before its canvas
        // goes, and both before Finish().
        PostScriptCanvas canvas(ps, geometry.scroll.expandedTo(geometry.screen).expandedTo({1, 1}));
        QPainter painter(&canvas);
        PaintPrintedObjects(painter, document);
    }
    return ps.Finish();
}
