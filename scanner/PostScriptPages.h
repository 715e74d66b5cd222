#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A PostScript document (language level 2, with the document structuring
// comments) of pages that show images: what a PostScript print queue takes.
class PostScriptPages
{
public:
    // pageSize: the paper in points.
    PostScriptPages(const QString& title, const QSizeF& pageSize);

    // Ends the page before, if any, and starts the next one.
    void BeginPage();
    // rect: in points from the page's top-left corner. Grey images are
    // written grey, all others in RGB.
    void Image(const QRectF& rect, const QImage& image);

    // The whole document; pages end with the one last begun.
    QByteArray Finish();

    // ASCII base-85 encoding as the ASCII85Decode filter reads it, lines
    // of at most 75 characters, ending with "~>".
    static QByteArray Ascii85(const QByteArray& bytes);

private:
    void EndPage();

    QByteArray m_title;
    QSizeF m_pageSize;
    QByteArray m_body;
    int m_pages = 0;
    bool m_pageOpen = false;
};
