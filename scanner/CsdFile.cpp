/*
 * Turns a CsdContents into the bytes of a flat document file and back. Both directions handle a
 * page's fields in the same order, so a change to one needs the same change in the other. Reading
 * moves a Cursor forward only; its number reader does no bounds check of its own, so readCsd
 * compares left() with what it needs before each page header and each image. Any failed check
 * drops the pages read so far.
 */
#include "CsdFile.h"

#include <QtEndian>

namespace {

// Five settings and the image length, 4 bytes each: 24 bytes, the least a page can take.
constexpr int kPageHeaderBytes = 6 * 4;

void appendInt(QByteArray& out, quint32 value)
{
    // Fixes the byte order whatever the host uses: 100 is written as 64 00 00 00.
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// A reader over the file's bytes that never reads past the end.
class Cursor
{
public:
    explicit Cursor(const QByteArray& bytes) : m_bytes(bytes) {}

    qsizetype left() const { return m_bytes.size() - m_pos; }

    std::optional<QByteArray> line()
    {
        const qsizetype end = m_bytes.indexOf('\n', m_pos);
        // Without a line feed nothing is consumed, so an unterminated last line counts as missing.
        if (end < 0)
            return std::nullopt;
        QByteArray text = m_bytes.mid(m_pos, end - m_pos);
        while (text.endsWith('\r'))
            text.chop(1);
        m_pos = end + 1;
        return text;
    }

    // The caller must have made sure that at least 4 bytes are left.
    quint32 uint32()
    {
        const quint32 value = qFromLittleEndian<quint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return value;
    }

    QByteArray take(qsizetype n)
    {
        QByteArray part = m_bytes.mid(m_pos, n);
        m_pos += n;
        return part;
    }

private:
    // Only a reference: the bytes must outlive the cursor.
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QByteArray writeCsd(const CsdContents& contents)
{
    // The title must hold no line feed, because readCsd ends it at the first one.
    QByteArray out = contents.title + '\n' + QByteArray::number(contents.pages.size()) + '\n';
    for (const CsdPageRecord& page : contents.pages) {
        for (qint32 field : {page.reserved, page.sizeIndex, page.colourMode, page.zoom, page.resolution})
            appendInt(out, quint32(field));
        appendInt(out, quint32(page.image.size()));
        out.append(page.image);
    }
    return out;
}

std::optional<CsdContents> readCsd(const QByteArray& bytes, QString* error)
{
    Cursor in(bytes);
    CsdContents contents;
    const std::optional<QByteArray> title = in.line();
    if (!title) {
        fail(error, QStringLiteral("the title line is missing"));
        return std::nullopt;
    }
    contents.title = *title;
    const std::optional<QByteArray> countText = in.line();
    bool ok = false;
    const qint64 count = countText ? countText->trimmed().toLongLong(&ok) : 0;
    if (!countText || !ok || count < 0) {
        fail(error, QStringLiteral("the page count is missing or not a number"));
        return std::nullopt;
    }
    // Dividing avoids the overflow that count * 24 could give, and bounds the reserve below. With
    // 100 bytes left, a count of 4 passes and 5 is refused.
    if (count > in.left() / kPageHeaderBytes) {
        fail(error, QStringLiteral("the file holds fewer pages than its count of %1").arg(count));
        return std::nullopt;
    }
    contents.pages.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        // The count check ignored image bytes, so it has to be repeated per page: 48 bytes pass
        // for two pages, but a 10-byte image in the first leaves 14 for the second header.
        if (in.left() < kPageHeaderBytes) {
            fail(error, QStringLiteral("page %1 is cut short").arg(i + 1));
            return std::nullopt;
        }
        CsdPageRecord page;
        page.reserved = qint32(in.uint32());
        page.sizeIndex = qint32(in.uint32());
        page.colourMode = qint32(in.uint32());
        page.zoom = qint32(in.uint32());
        page.resolution = qint32(in.uint32());
        const quint32 length = in.uint32();
        if (length > quint64(in.left())) {
            fail(error, QStringLiteral("the image of page %1 runs past the end of the file").arg(i + 1));
            return std::nullopt;
        }
        page.image = in.take(length);
        contents.pages.append(page);
    }
    // Bytes after the last counted page are ignored.
    return contents;
}

bool isCompoundFile(const QByteArray& head)
{
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return head.startsWith(signature);
}
