/*
 * Collects page content as PostScript text in one body and wraps it in header and trailer at the
 * end, when the page count is known. Pages follow one another: BeginPage closes the one before,
 * Image adds to the open one, and Finish closes the last and returns the text. Pixels stand
 * inline, right after the image operator that reads them.
 */
#include "PostScriptPages.h"

namespace {

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 2);
}

} // namespace

PostScriptPages::PostScriptPages(const QString& title, const QSizeF& pageSize) : m_pageSize(pageSize)
{
    // A comment line ends at the line's end: no control characters.
    for (char c : title.toUtf8())
        m_title += (uchar(c) < 0x20 || c == 0x7f) ? ' ' : c;
}

QByteArray PostScriptPages::Ascii85(const QByteArray& bytes)
{
    QByteArray out;
    int column = 0;
    auto put = [&](char c) {
        out += c;
        if (++column == 75) {
            out += '\n';
            column = 0;
        }
    };
    for (qsizetype at = 0; at < bytes.size(); at += 4) {
        const qsizetype n = std::min<qsizetype>(4, bytes.size() - at);
        quint32 group = 0;
        // A short last group is filled up with zero bytes; writing n + 1 digits below tells the
        // decoder how many bytes are real.
        for (int i = 0; i < 4; ++i)
            group = (group << 8) | (i < n ? uchar(bytes[at + i]) : 0);
        // The short form z stands for four zero bytes, so a shorter group of zeros must keep its
        // digits.
        if (n == 4 && group == 0) {
            put('z');
            continue;
        }
        char digits[5];
        // The lowest digit comes first, so the array fills from the back: the bytes 0 0 0 86 give
        // the digits 0 0 0 1 1.
        for (int i = 4; i >= 0; --i) {
            digits[i] = char('!' + group % 85);
            group /= 85;
        }
        for (int i = 0; i <= n; ++i)
            put(digits[i]);
    }
    out += "~>\n";
    return out;
}

void PostScriptPages::EndPage()
{
    if (!m_pageOpen)
        return;
    m_body += "restore showpage\n";
    m_pageOpen = false;
}

void PostScriptPages::BeginPage()
{
    EndPage();
    ++m_pages;
    m_body += "%%Page: " + QByteArray::number(m_pages) + ' ' + QByteArray::number(m_pages) + "\nsave\n";
    m_pageOpen = true;
}

void PostScriptPages::Image(const QRectF& rect, const QImage& image)
{
    if (!m_pageOpen || image.isNull() || rect.isEmpty())
        return;
    const bool grey = image.isGrayscale();
    const QImage pixels = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const int rowBytes = pixels.width() * (grey ? 1 : 3);
    QByteArray data;
    data.reserve(qsizetype(rowBytes) * pixels.height());
    // QImage pads its lines to four bytes, so the rows are copied without the padding: 5 RGB
    // pixels are 15 bytes in a line of 16.
    for (int y = 0; y < pixels.height(); ++y)
        data.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    const QByteArray w = QByteArray::number(pixels.width());
    const QByteArray h = QByteArray::number(pixels.height());
    // PostScript measures up from the bottom left: a rect ending at 700 on a page 792 high starts
    // at 92. The negative height in the image matrix puts the first row at the top.
    m_body += "gsave " + number(rect.left()) + ' ' + number(m_pageSize.height() - rect.bottom()) + " translate "
              + number(rect.width()) + ' ' + number(rect.height()) + " scale\n"
              + (grey ? "/DeviceGray" : "/DeviceRGB") + " setcolorspace\n<< /ImageType 1 /Width " + w + " /Height " + h
              + " /BitsPerComponent 8 /Decode [" + (grey ? "0 1" : "0 1 0 1 0 1") + "] /ImageMatrix [" + w + " 0 0 -"
              + h + " 0 " + h + "] /DataSource currentfile /ASCII85Decode filter >> image\n" + Ascii85(data)
              + "grestore\n";
}

QByteArray PostScriptPages::Finish()
{
    EndPage();
    const QByteArray width = number(m_pageSize.width());
    const QByteArray height = number(m_pageSize.height());
    return "%!PS-Adobe-3.0\n%%Title: " + m_title + "\n%%Creator: lumagrab\n%%LanguageLevel: 2\n%%BoundingBox: 0 0 "
           + QByteArray::number(qRound(m_pageSize.width())) + ' ' + QByteArray::number(qRound(m_pageSize.height()))
           + "\n%%Pages: " + QByteArray::number(m_pages) + "\n%%EndComments\n%%BeginSetup\n<< /PageSize [" + width
           + ' ' + height + "] >> setpagedevice\n%%EndSetup\n" + m_body + "%%Trailer\n%%EOF\n";
}
