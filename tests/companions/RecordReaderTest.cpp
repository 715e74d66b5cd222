// How tivorant's input is cut into records: line ends, CRLF, the piece rule.
#include "CompanionsTestSupport.h"

#include <RecordReader.h>

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

struct ReaderCase
{
    const char* name;
    QByteArray input;
    QByteArrayList records;
};

QByteArray Xs(int count)
{
    return QByteArray(count, 'x');
}

class RecordReaderTest : public ::testing::TestWithParam<ReaderCase>
{
};

TEST_P(RecordReaderTest, CutsTheInputIntoRecords)
{
    QByteArray input = GetParam().input;
    QBuffer buffer(&input);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    RecordReader reader(buffer);
    QByteArrayList records;
    QByteArray record;
    while (reader.Next(record))
        records.append(record);
    EXPECT_EQ(records, GetParam().records);
    EXPECT_TRUE(reader.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RecordReaderTest,
    ::testing::Values(
        ReaderCase{"Empty", "", {}},
        ReaderCase{"LineEndsStay", "a\nb\n", {"a\n", "b\n"}},
        ReaderCase{"CrLfReadAsLf", "a\r\nb\r\n", {"a\n", "b\n"}},
        ReaderCase{"LastLineWithoutEnd", "a\nlast", {"a\n", "last"}},
        ReaderCase{"LoneCrIsText", "a\rb\n", {"a\rb\n"}},
        ReaderCase{"CrAtTheEnd", "a\r", {"a\r"}},
        ReaderCase{"EmptyLines", "\n\r\n", {"\n", "\n"}},
        ReaderCase{"LongestLineWithItsEnd", Xs(1498) + "\r\n", {Xs(1498) + "\n"}},
        ReaderCase{"LineEndBeyondThePiece", Xs(1499) + "\n", {Xs(1499), "\n"}},
        ReaderCase{"LongLineInPieces", Xs(3100) + "\n", {Xs(1499), Xs(1499), Xs(102) + "\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
