// The texts that reach the companion programs from outside: the update
// set's digest list, a site's update table, desktop entries, and tivorant's
// input with whatever the grouper library writes. The first byte picks the
// reader; any bytes must be read without going out of bounds, and what comes
// out must keep its limits.
#include <DesktopEntry.h>
#include <DigestList.h>
#include <GrouperCall.h>
#include <RecordReader.h>
#include <UpdateTable.h>

#include <QBuffer>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// A grouper library that writes as many bytes as the record's first byte
// says (times 16), with no terminator.
int Scribble(char* a, char* line, char* b, char* c, char* d)
{
    const std::size_t count = std::size_t(static_cast<unsigned char>(line[0])) * 16 % GrouperCall::kCapacity;
    for (char* buffer : {a, b, c, d})
        std::memset(buffer, 'x', count);
    return 0;
}

void Records(const QByteArray& input)
{
    QByteArray bytes = input;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RecordReader reader(buffer);
    GrouperCall call;
    QByteArray record;
    QByteArray joined;
    while (reader.Next(record)) {
        Check(record.size() <= RecordReader::kMaxLineLength);
        Check(record.indexOf('\n') < 0 || record.indexOf('\n') == record.size() - 1);
        joined += record;
        call.Run(Scribble, record);
        for (GrouperCall::Buffer which : {GrouperCall::A, GrouperCall::B, GrouperCall::C, GrouperCall::D})
            Check(call.Text(which).size() <= GrouperCall::kContractSize[which]);
    }
    Check(joined == QByteArray(input).replace("\r\n", "\n"));
}

void Desktop(const QByteArray& input)
{
    const DesktopEntry entry = DesktopEntry::Parse(input);
    int documentIndex = -1;
    const QString document = QStringLiteral("/data/chart 12.pdf");
    const QStringList command = entry.Command(document, documentIndex);
    if (!command.isEmpty())
        Check(documentIndex >= 0 && documentIndex < command.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        DigestList::Parse(input).Digest("halvanex.new");
        break;
    case 1: {
        QStringList names;
        QString message;
        if (UpdateTable::Parse(input, names, message)) {
            for (const QString& name : names)
                Check(!name.contains(QLatin1Char('/')) && name != QLatin1String(".."));
        }
        break;
    }
    case 2:
        Records(input);
        break;
    default:
        Desktop(input);
        break;
    }
    return 0;
}
