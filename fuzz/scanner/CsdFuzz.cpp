// The .csd reader (flat or in a compound file) on any bytes: it must refuse or read without crashing
// or allocating beyond the input, and what it reads must write back to
// the same bytes; each page image goes through the page decoder.
#include <CompoundFile.h>
#include <CsdFile.h>
#include <PageCodec.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    if (isCompoundFile(bytes)) {
        const std::optional<QByteArray> stream = compoundFileStream(bytes, QString::fromLatin1(kDocumentStreamName), &error);
        if (!stream)
            return error.isEmpty() ? (abort(), 0) : 0;
        bytes = *stream;
    }
    const std::optional<CsdContents> contents = readCsd(bytes, &error);
    if (!contents) {
        if (error.isEmpty())
            abort();
        return 0;
    }
    for (const CsdPageRecord& page : contents->pages)
        decodePageImage(page.image);
    // Lines end at '\n'; a title that ended in "\r\n" or a count with
    // padding reads back in its plain form, which must read the same.
    QString again;
    const std::optional<CsdContents> reread = readCsd(writeCsd(*contents), &again);
    if (!reread || reread->title != contents->title || reread->pages != contents->pages)
        abort();
    return 0;
}
