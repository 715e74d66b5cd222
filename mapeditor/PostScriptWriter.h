#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainterPath>

#include "Gdi.h"
#include "MapRect.h"
#include "MapPageScaling.h"

class EditDocument;

// A one-page PostScript program written from drawing calls in map
// coordinates (origin top-left, y down), scaled to fill the page width.
class PostScriptWriter
{
public:
    // Letter paper in points, the page when no device names another.
    static constexpr int kPageWidth = 612;
    static constexpr int kPageHeight = 792;

    // mapWidth: the map width that spans the page.
    PostScriptWriter(const QByteArray& title, int mapWidth);
    // The page (in points) laid out as the mapping says (its viewport in
    // points).
    PostScriptWriter(const QByteArray& title, const MapPageMapping& scaling,
                     QSize page = {kPageWidth, kPageHeight});

    void FillRect(const MapRect& rect, ColorRef color);
    void FrameRect(const MapRect& rect, ColorRef color, int width);
    void Line(int x1, int y1, int x2, int y2, ColorRef color, int width);
    // One line of text with its top-left corner at (x, y), size in map units.
    void Text(long long x, long long y, const QByteArray& text, ColorRef color, int size);
    void Image(const MapRect& rect, const QImage& image);
    // A path filled (width 0) or stroked with a line of that width.
    void Path(const QPainterPath& path, ColorRef color, double width);
    // One run of text on its baseline, size in map units.
    void TextAt(double x, double baseline, const QByteArray& text, ColorRef color, double size);

    // The whole program, page and trailer included.
    QByteArray Finish();

    // A PostScript string literal: parentheses, backslashes and bytes
    // outside printable ASCII escaped.
    static QByteArray StringLiteral(const QByteArray& text);

private:
    void SetColor(ColorRef color);

    QByteArray m_body;
    QByteArray m_title;
    double m_scaleX;
    double m_scaleY;
    QPoint m_origin;
    QSize m_page{kPageWidth, kPageHeight};
};

// The map's drawing as PostScript: every visible, printable object on the
// page its tab shows, drawn as the editing view draws it; empty text areas
// show "TORVNMOBJECTID=%05.05d" with their ID. The page (in points) follows
// the map's print scaling mode; client is the editing window's size (the
// design size when empty).
QByteArray WriteMapPostScript(const EditDocument& document, const QByteArray& title,
                              QSize client = {},
                              QSize page = {PostScriptWriter::kPageWidth, PostScriptWriter::kPageHeight});
// The print geometry of a document as the editor shows it.
MapPrintGeometry DocumentPrintGeometry(const EditDocument& document, QSize client);
