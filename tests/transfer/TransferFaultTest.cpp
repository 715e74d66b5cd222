// The demo host injects one fault at block 5 of a transfer through
// halvanex's own session. Each transfer either completes with the file
// identical to its source or fails, leaving no file behind.
#include "HalvanexTransfer.h"

namespace {

constexpr int FaultBlock = 5;
constexpr int FileSize = 20000;

struct FaultCase
{
    const char* fault;
    bool pcReceives;
    const char* mode;
    bool compressed;
};

std::string CaseName(const FaultCase& c)
{
    return std::string(c.fault) + (c.pcReceives ? "_ToPc_" : "_FromPc_") + c.mode
        + (c.compressed ? "_Compressed" : "");
}

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << CaseName(c);
}

class TransferFault : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(TransferFault, CompletesIdenticalOrFailsWithoutAFile)
{
    const FaultCase& c = GetParam();
    // Only a dropped session cannot be repaired by the protocol.
    const bool completes = std::string(c.fault) != "drop";
    HalvanexTransfer t;
    const QByteArray data = NoiseBytes(FileSize, 17);
    const QByteArray options = QByteArray(" mode=") + c.mode + (c.compressed ? " compressed" : "") + " fault="
        + c.fault + '@' + QByteArray::number(FaultBlock);
    QString target;
    if (c.pcReceives) {
        QString source = t.HostPath(QStringLiteral("source.bin"));
        WriteAll(source, data);
        if (c.compressed) {
            ASSERT_EQ(RunGzip({QStringLiteral("-k"), source}).first, 0);
            source += QStringLiteral(".gz");
        }
        target = t.PcPath(QStringLiteral("received.bin"));
        EXPECT_EQ(t.Run("transfer send " + source.toLocal8Bit() + " received.bin" + options), completes)
            << t.boxes.join(QStringLiteral(" | ")).toStdString();
        // Nothing half-written stays in the PC's folder.
        EXPECT_EQ(t.PcFolderNames(), completes ? QStringList{QStringLiteral("received.bin")} : QStringList{});
        if (completes)
            EXPECT_EQ(ReadAll(target), data);
    } else {
        WriteAll(t.PcPath(QStringLiteral("outgoing.bin")), data);
        target = t.HostPath(QStringLiteral("arrived.bin"));
        EXPECT_EQ(t.Run("transfer receive " + target.toLocal8Bit() + " outgoing.bin" + options), completes)
            << t.boxes.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(QFile::exists(target), completes);
        if (completes && c.compressed) {
            EXPECT_EQ(RunGzip({QStringLiteral("-t"), target}).first, 0);
            EXPECT_EQ(RunGzip({QStringLiteral("-dc"), target}).second, data);
        } else if (completes) {
            EXPECT_EQ(ReadAll(target), data);
        }
        // The PC's own file is untouched.
        EXPECT_EQ(ReadAll(t.PcPath(QStringLiteral("outgoing.bin"))), data);
    }
    if (!completes)
        EXPECT_TRUE(t.boxes.contains(QStringLiteral("The connection has dropped.")))
            << t.boxes.join(QStringLiteral(" | ")).toStdString();
    else
        EXPECT_TRUE(t.host->errors().isEmpty()) << t.host->errors().constData();
}

std::vector<FaultCase> FaultCases()
{
    // Block faults exist only in-stream: the side channel carries the
    // file's bytes without blocks or checksums.
    const char* const inStreamFaults[] = {"drop", "corrupt_byte", "corrupt_sum", "duplicate", "stall", "twice"};
    const char* const sideFaults[] = {"drop", "stall", "twice"};
    std::vector<FaultCase> cases;
    for (bool pcReceives : {true, false})
        for (bool compressed : {false, true}) {
            for (const char* fault : inStreamFaults)
                cases.push_back({fault, pcReceives, "instream", compressed});
            for (const char* fault : sideFaults)
                cases.push_back({fault, pcReceives, "side", compressed});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Halvanex, TransferFault, ::testing::ValuesIn(FaultCases()),
                         [](const auto& info) { return CaseName(info.param); });

} // namespace
