#include "PostScriptWriter.h"

#include <algorithm>
#include <cstdlib>

#include "EditDocument.h"
#include "LvLine.h"
#include "LvRect.h"
#include "LvText.h"
#include "ViewLayout.h"

namespace {

QByteArray Num(double v)
{
    return QByteArray::number(v, 'f', 3);
}

} // namespace

PostScriptWriter::PostScriptWriter(const QByteArray& title, int mapWidth)
    : m_title(title)
    , m_scaleX(mapWidth > 0 ? double(kPageWidth) / mapWidth : 1.0)
    , m_scaleY(m_scaleX)
{
}

PostScriptWriter::PostScriptWriter(const QByteArray& title, const MapPageMapping& scaling)
    : m_title(title)
    , m_scaleX(scaling.window.width() > 0 ? double(scaling.viewport.width()) / scaling.window.width()
                                          : 1.0)
    , m_scaleY(scaling.window.height() > 0
                   ? double(scaling.viewport.height()) / scaling.window.height()
                   : m_scaleX)
    , m_origin(scaling.origin)
{
}

QByteArray PostScriptWriter::StringLiteral(const QByteArray& text)
{
    QByteArray out = "(";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c > 0x7E) {
            out += '\\' + QByteArray::number(c, 8).rightJustified(3, '0');
        } else {
            out += ch;
        }
    }
    return out + ')';
}

void PostScriptWriter::SetColor(ColorRef c)
{
    m_body += Num((c & 0xFF) / 255.0) + ' ' + Num((c >> 8 & 0xFF) / 255.0) + ' ' +
              Num((c >> 16 & 0xFF) / 255.0) + " setrgbcolor\n";
}

void PostScriptWriter::FillRect(const MapRect& rect, ColorRef color)
{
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
    if (rgb.isNull())
        return;
    const MapRect n = rect.Normalized();
    m_body += "gsave " + QByteArray::number(n.left) + ' ' + QByteArray::number(n.top) +
              " translate " + QByteArray::number(n.Width()) + ' ' + QByteArray::number(n.Height()) +
              " scale " + QByteArray::number(rgb.width()) + ' ' + QByteArray::number(rgb.height()) +
              " 8 [" + QByteArray::number(rgb.width()) + " 0 0 " + QByteArray::number(rgb.height()) +
              " 0 0] currentfile /ASCIIHexDecode filter false 3 colorimage\n";
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const char*>(rgb.constScanLine(y));
        m_body += QByteArray(line, qsizetype(rgb.width()) * 3).toHex() + '\n';
    }
    m_body += ">\ngrestore\n";
}

QByteArray PostScriptWriter::Finish()
{
    QByteArray out = "%!PS-Adobe-3.0\n%%Title: " + m_title.left(200).replace('\n', ' ') +
                     "\n%%Pages: 1\n%%BoundingBox: 0 0 " + QByteArray::number(kPageWidth) + ' ' +
                     QByteArray::number(kPageHeight) + "\n%%EndComments\n%%Page: 1 1\n";
    out += "gsave 0 " + QByteArray::number(kPageHeight) + " translate " + Num(m_scaleX) + ' ' +
           Num(-m_scaleY) + " scale\n";
    if (!m_origin.isNull())
        out += QByteArray::number(-(long long)m_origin.x()) + ' ' +
               QByteArray::number(-(long long)m_origin.y()) +
               " translate\n";
    out += m_body;
    out += "grestore\nshowpage\n%%EOF\n";
    return out;
}

namespace {

void DrawObject(PostScriptWriter& ps, CLvObject& object)
{
    if (!object.IsVisible() || !object.GetPrintOption())
        return;
    if (auto* line = dynamic_cast<CLvLine*>(&object)) {
        ps.Line(line->rect.left, line->rect.top, line->rect.right, line->rect.bottom,
                line->color, std::max(1, line->weight));
        return;
    }
    auto* rect = dynamic_cast<CLvRect*>(&object);
    if (!rect)
        return;
    if (!rect->transparent)
        ps.FillRect(rect->rect, rect->bgcolor);
    if (rect->weight > 0)
        ps.FrameRect(rect->rect, rect->color, rect->weight);
    if (auto* text = dynamic_cast<CLvText*>(&object)) {
        const QByteArray shown =
            text->text.isEmpty() ? QByteArray("TORVNMOBJECTID=") +
                                       QByteArray::number(object.ID).rightJustified(5, '0')
                                 : text->text;
        const long long height = object.logFont.height ? object.logFont.height : 11;
        const int size = int(std::clamp<long long>(std::llabs(height), 6, 1000));
        const MapRect n = object.rect.Normalized();
        long long y = n.top;
        for (const QByteArray& row : shown.split('\n')) {
            ps.Text(n.left + 1LL, y, row, text->textcolor, size);
            y += size + 2;
        }
    }
}

} // namespace

MapPrintGeometry DocumentPrintGeometry(const EditDocument& document, QSize client)
{
    const MapHeader& header = document.Header();
    MapPrintGeometry geometry;
    geometry.scaleMode = header.printoption;
    geometry.screen = QSize(header.view.designWidth, header.view.designHeight);
    geometry.client = client.isEmpty() ? geometry.screen : client;
    if (header.backdropPresent)
        geometry.originalResolution = QSize(header.backdropWidth, header.backdropHeight);
    geometry.margins = header.mapRect;
    ViewLayout layout;
    layout.margins = header.mapRect;
    layout.UpdateScrollSizes(document.Objects(), geometry.originalResolution);
    geometry.scroll = layout.extent;
    return geometry;
}

QByteArray WriteMapPostScript(const EditDocument& document, const QByteArray& title, QSize client)
{
    PostScriptWriter ps(title, MapPageScaling(DocumentPrintGeometry(document, client),
                                              {PostScriptWriter::kPageWidth, PostScriptWriter::kPageHeight}));
    for (const auto& object : document.Objects())
        DrawObject(ps, *object);
    return ps.Finish();
}
