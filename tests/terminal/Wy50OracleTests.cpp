// Differential test against curses: curses paints random screens for a copy
// of the wy50 terminfo entry (trimmed to what the emulation implements); its
// output goes through CHalvaneDoc, and the document must show what curses
// believes the terminal shows.
#include "CursesPainter.h"
#include "TrimmedWy50.h"
#include "TerminalFakes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

QByteArray Printable(const std::string& bytes)
{
    QByteArray out;
    for (unsigned char c : bytes)
        out += c >= 0x20 && c < 0x7F ? QByteArray(1, char(c))
                                     : "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
    return out;
}

class Wy50Oracle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString error = wy50.compile(dir.path());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // The byte the document must hold for a cell curses believes it drew.
    unsigned char Expected(const CHalvaneDoc& doc, CursesPainter::Cell cell) const
    {
        if (!cell.alternate)
            return cell.ch;
        return doc.screen.graphicsTable[wy50.sentForAlternate(cell.ch)];
    }

    QTemporaryDir dir;
    TrimmedWy50 wy50;
};

TEST_F(Wy50Oracle, TheEntryKeepsOnlyImplementedCapabilities)
{
    EXPECT_TRUE(wy50.entry().contains("cup=\\E=%p1%' '%+%c%p2%' '%+%c,"));
    EXPECT_TRUE(wy50.entry().contains("ed=\\EY,"));
    EXPECT_FALSE(wy50.entry().contains("$<"));
    EXPECT_FALSE(wy50.entry().contains("smso"));
    EXPECT_EQ(wy50.sentForAlternate('j'), '5');
}

struct PaintCase
{
    int refreshes;
    int changesPerRefresh;
};

class Wy50OracleScreens : public Wy50Oracle, public ::testing::WithParamInterface<PaintCase>
{
};

TEST_P(Wy50OracleScreens, ShowWhatCursesPainted)
{
    CursesPainter painter(wy50.terminfoDir().toStdString(), TrimmedWy50::TermName);
    ASSERT_TRUE(painter.ok());
    ASSERT_EQ(painter.rows(), 24);
    ASSERT_EQ(painter.cols(), 80);
    CHalvaneDoc doc; // 25th-line mode: host row r is row r + 1
    std::mt19937 random(20261221);
    for (int step = 0; step < GetParam().refreshes; ++step) {
        painter.paintBusyScreen(random, GetParam().changesPerRefresh);
        const std::string output = painter.takeOutput();
        doc.ProcessHostData(QByteArray(output.data(), qsizetype(output.size())));
        for (int row = 0; row < 24; ++row) {
            QByteArray expected;
            QByteArray actual;
            for (int col = 0; col < 80; ++col) {
                expected += char(Expected(doc, painter.cellAt(row, col)));
                actual += char(doc.screen.charAt(col, row + 1));
            }
            ASSERT_EQ(actual.toStdString(), expected.toStdString())
                << "step " << step << " (" << painter.lastStep() << "), row " << row
                << ", output: " << Printable(output).constData();
        }
        int row = 0;
        int col = 0;
        painter.cursor(row, col);
        ASSERT_EQ(doc.screen.cursorRow, row + 1) << "step " << step << " " << painter.lastStep();
        ASSERT_EQ(doc.screen.cursorCol, col) << "step " << step << " " << painter.lastStep();
    }
}

// One change per refresh shows each sequence on its own; many changes let
// curses optimise (line insert and delete, scrolling, long runs).
INSTANTIATE_TEST_SUITE_P(Random, Wy50OracleScreens,
                         ::testing::Values(PaintCase{3000, 1}, PaintCase{400, 25},
                                           PaintCase{100, 200}),
                         [](const ::testing::TestParamInfo<PaintCase>& info) {
                             return std::to_string(info.param.changesPerRefresh) + "PerRefresh";
                         });

} // namespace
