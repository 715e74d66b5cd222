// Transfers in both directions through halvanex's own session against the
// demo host's independent implementation of the host side.
#include "HalvanexTransfer.h"

namespace {

// One transfer in one direction. mode goes to the host command as text, and size is the length
// before any compression.
struct SessionCase
{
    const char* name;
    bool pcReceives;
    const char* mode;
    bool compressed;
    bool paced;
    int size;
    // Compressed to the PC: the host announces the length before
    // compression (the data then compress well, so the two differ).
    bool announceExpanded = false;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SessionCase. A
// failure then shows the case's name instead of its raw bytes.
void PrintTo(const SessionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture holds no state of its own; it ties the test to its table of cases.
class TransferSession : public ::testing::TestWithParam<SessionCase>
{
};

TEST_P(TransferSession, TheFileArrivesWhole)
{
    const SessionCase& c = GetParam();
    HalvanexTransfer t;
    // The repeated line is 26 bytes long, so 275000 gives 10576 lines or 274976 bytes, slightly
    // under the stated size. Otherwise the size doubles as the seed, which keeps the noise the
    // same from run to run.
    const QByteArray data = c.announceExpanded ? QByteArray("Admission ward 4, bed 12\r\n").repeated(c.size / 26)
                                               : NoiseBytes(c.size, quint32(c.size));
    QByteArray options = QByteArray(" mode=") + c.mode + (c.compressed ? " compressed" : "") + (c.paced ? " paced" : "") +
                         (c.announceExpanded ? " announce=expanded" : "");
    if (c.pcReceives) {
        // The host sends the file as it is; compressed: as gzip made it.
        WriteAll(t.HostPath(QStringLiteral("source.bin")), data);
        QString source = t.HostPath(QStringLiteral("source.bin"));
        if (c.compressed) {
            // The -k keeps source.bin and writes source.bin.gz beside it, which is the file the
            // host then sends.
            ASSERT_EQ(RunGzip({QStringLiteral("-k"), source}).first, 0);
            source += QStringLiteral(".gz");
        }
        ASSERT_TRUE(t.Run("transfer send " + source.toLocal8Bit() + " received.bin" + options))
            << t.boxes.join(QStringLiteral(" | ")).toStdString() << t.host->errors().constData();
        // The comparison is with the uncompressed data, so in the compressed cases the PC must
        // have expanded the stream.
        EXPECT_EQ(ReadAll(t.PcPath(QStringLiteral("received.bin"))), data);
        // The exact list also shows that no temporary file stayed behind.
        EXPECT_EQ(t.PcFolderNames(), QStringList{QStringLiteral("received.bin")});
    } else {
        WriteAll(t.PcPath(QStringLiteral("outgoing.bin")), data);
        const QString target = t.HostPath(QStringLiteral("arrived.bin"));
        ASSERT_TRUE(t.Run("transfer receive " + target.toLocal8Bit() + " outgoing.bin" + options))
            << t.boxes.join(QStringLiteral(" | ")).toStdString() << t.host->errors().constData();
        // In this direction the host stores what the PC compressed. The -t run checks that the
        // stream is intact and the -dc run that it expands to the source.
        if (c.compressed) {
            EXPECT_EQ(RunGzip({QStringLiteral("-t"), target}).first, 0);
            EXPECT_EQ(RunGzip({QStringLiteral("-dc"), target}).second, data);
        } else {
            EXPECT_EQ(ReadAll(target), data);
        }
    }
    // A correct file is not enough: the host must also exit with 0 and report no error, which
    // shows that its own side of the protocol closed in order.
    EXPECT_EQ(t.host->finish(30000), 0) << t.host->errors().constData();
    EXPECT_TRUE(t.host->errors().isEmpty()) << t.host->errors().constData();
}

// The in-stream sizes include 0, where just an end block travels, and 128, which fills one block
// exactly; 20000 ends with a block of 32 bytes. Cases that leave out the last field announce the
// size of the data as sent.
const SessionCase SessionCases[] = {
    {"ToPcInStream", true, "instream", false, false, 20000},
    {"ToPcInStreamEmpty", true, "instream", false, false, 0},
    {"ToPcInStreamExactBlock", true, "instream", false, false, 128},
    {"ToPcSideChannel", true, "side", false, false, 300000},
    {"ToPcFixedPort", true, "fixed", false, false, 30000},
    {"ToPcInStreamCompressed", true, "instream", true, false, 20000},
    {"ToPcSideChannelCompressed", true, "side", true, false, 300000},
    {"ToPcSideChannelCompressedAnnouncingItsLength", true, "side", true, false, 275000, true},
    {"ToPcFixedPortCompressed", true, "fixed", true, false, 30000},
    {"ToPcFixedPortCompressedAnnouncingItsLength", true, "fixed", true, false, 275000, true},
    {"ToPcPaced", true, "instream", false, true, 5000},
    {"FromPcInStream", false, "instream", false, false, 20000},
    {"FromPcInStreamEmpty", false, "instream", false, false, 0},
    {"FromPcSideChannel", false, "side", false, false, 300000},
    {"FromPcFixedPortWithEot", false, "fixedeot", false, false, 30000},
    {"FromPcInStreamCompressed", false, "instream", true, false, 20000},
    {"FromPcSideChannelCompressed", false, "side", true, false, 300000},
    {"FromPcPaced", false, "instream", false, true, 5000},
};

// GoogleTest builds the test names from the case names, so these must be unique and made of
// letters, digits and underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Halvanex, TransferSession, ::testing::ValuesIn(SessionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A host name that climbs out of the folder opens nothing: the user is told
// and the transfer ends with the host by the abort.
TEST(TransferSessionNames, ANameOutsideTheFolderIsRefused)
{
    HalvanexTransfer t;
    WriteAll(t.HostPath(QStringLiteral("source.bin")), "data");
    // Run() returns true although no file arrives, because the abort is an orderly end. The checks
    // below, not this result, show that the name was refused.
    ASSERT_TRUE(t.Run("transfer send " + t.HostPath(QStringLiteral("source.bin")).toLocal8Bit()
                      + " ../escaped.bin"))
        << t.boxes.join(QStringLiteral(" | ")).toStdString();
    // Two messages are expected: this one gives the reason, the next tells the user that the
    // transfer was aborted. Both show the name as the host sent it.
    EXPECT_TRUE(t.boxes.contains(QStringLiteral("Error opening file: ../escaped.bin")));
    EXPECT_TRUE(t.boxes.contains(
        QStringLiteral("The file\n\n../escaped.bin\n\ncould not be opened.\nTransfer aborted.")));
    EXPECT_FALSE(QFile::exists(t.PcPath(QStringLiteral("../escaped.bin"))));
    // Here the host is meant to report an error, since this is how it learns that the PC gave up.
    EXPECT_TRUE(t.host->errors().contains("the PC aborted the transfer")) << t.host->errors().constData();
}

} // namespace
