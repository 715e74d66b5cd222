/*
 * Packs scanner properties and scanned pages into the byte messages exchanged with the scan
 * worker, and unpacks them again. compose and Fields each wrap one message, in a writing and a
 * reading stream set to the same version, and the stream functions must read fields in exactly the
 * order they write them.
 */
#include "ScanWorkerProtocol.h"

#include <QIODevice>

namespace {
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
}

QByteArray ScanWorkerProtocol::compose(const std::function<void(QDataStream&)>& write)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    write(out);
    return message;
}

ScanWorkerProtocol::Fields::Fields(const QByteArray& message) : in(message)
{
    in.setVersion(kStreamVersion);
}

QDataStream& operator<<(QDataStream& out, const ScannerProperties& p)
{
    return out << p.manufacturer << p.productFamily << p.productName << p.source << qint32(p.pixelType)
               << qint32(p.resolution) << qint32(p.widthTwips) << qint32(p.heightTwips) << p.feeder << p.duplex
               << qint32(p.duplexMode);
}

QDataStream& operator>>(QDataStream& in, ScannerProperties& p)
{
    // The stream carries qint32, so the values pass through locals of that width; a message cut
    // short leaves zeros here and shows only in the stream's status.
    qint32 pixelType = 0, resolution = 0, width = 0, height = 0, duplexMode = 0;
    in >> p.manufacturer >> p.productFamily >> p.productName >> p.source >> pixelType >> resolution >> width
        >> height >> p.feeder >> p.duplex >> duplexMode;
    p.pixelType = pixelType;
    p.resolution = resolution;
    p.widthTwips = width;
    p.heightTwips = height;
    p.duplexMode = duplexMode;
    return in;
}

void writeScannedPage(QDataStream& out, const QImage& page)
{
    // fromRawData wraps the pixels without copying them, which holds because they are written out
    // before page can change.
    out << qint32(page.format()) << qint32(page.width()) << qint32(page.height())
        << QByteArray::fromRawData(reinterpret_cast<const char*>(page.constBits()), page.sizeInBytes());
}

QImage readScannedPage(QDataStream& in)
{
    qint32 format = 0, width = 0, height = 0;
    QByteArray bits;
    in >> format >> width >> height >> bits;
    if (in.status() != QDataStream::Ok || format <= QImage::Format_Invalid || format >= QImage::NImageFormats
        || width <= 0 || height <= 0)
        return {};
    QImage page(width, height, QImage::Format(format));
    // The bytes must fill the image exactly, padding included: an 8-bit grey page 10 pixels wide
    // and 5 high has 12-byte lines, so 60 bytes.
    if (page.isNull() || page.sizeInBytes() != bits.size())
        return {};
    std::copy(bits.cbegin(), bits.cend(), reinterpret_cast<char*>(page.bits()));
    return page;
}
