// tivorant run as a program against the fake grouper libraries: the output
// lines byte for byte, the limits, and its messages and exit codes.
#include "CompanionsTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CompanionsTest;

namespace {

const QString kData = QStringLiteral(BP_TEST_DATA "/companions/");

class TivorantProgram : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    ProgramRun run(const QStringList& arguments, const QString& library = QStringLiteral(BP_FAKE_GROUPER_ECHO))
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("BRINDLEPAX_GROUPERLIBRARY"), library);
        env.insert(QStringLiteral("BRINDLEPAX_CONFIG_DIR"), m_dir.filePath(QStringLiteral("etc")));
        return RunProgram(QStringLiteral(BP_TIVORANT_PATH), arguments, m_dir.path(), env);
    }

    // Groups input with the library and returns the output file.
    QByteArray group(const QByteArray& input, const QString& library = QStringLiteral(BP_FAKE_GROUPER_ECHO))
    {
        WriteFile(path("in.txt"), input);
        m_last = run({path("in.txt"), path("out.txt")}, library);
        EXPECT_TRUE(m_last.ended);
        EXPECT_EQ(m_last.exitCode, 0) << m_last.errors.constData();
        return ReadFile(path("out.txt"));
    }

    static QByteArray Lines(int count)
    {
        QByteArray text;
        for (int i = 1; i <= count; ++i)
            text += "R" + QByteArray::number(i) + "\n";
        return text;
    }

    QTemporaryDir m_dir;
    ProgramRun m_last;
};

TEST_F(TivorantProgram, GroupsTheRecordFileAsTheGoldenOutputShows)
{
    const ProgramRun r = run({kData + "records.txt", path("out.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.errors.constData();
    EXPECT_EQ(r.errors, QByteArray());
    EXPECT_EQ(ReadFile(path("out.txt")), ReadFile(kData + "records.grouped"));
}

TEST_F(TivorantProgram, AnEmptyInputGivesAnEmptyOutput)
{
    WriteFile(path("out.txt"), "from an earlier run\n");
    EXPECT_EQ(group(""), QByteArray());
}

TEST_F(TivorantProgram, StopsAfterTheFiveThousandthLineAndSaysSo)
{
    const QByteArray output = group(Lines(6000));
    const QByteArrayList lines = output.split('\n');
    ASSERT_EQ(lines.size(), 5001); // the text behind the last line end is empty
    // Behind each record's text, the echo grouper's d: the record's length.
    EXPECT_EQ(lines.first(), "000001R13");
    EXPECT_EQ(lines.at(4999), "005000R50006");
    EXPECT_EQ(m_last.errors, "tivorant: lines after the 5000th were not read\n");
}

TEST_F(TivorantProgram, FiveThousandLinesExactlyAreAllReadWithoutANote)
{
    const QByteArray output = group(Lines(5000));
    EXPECT_TRUE(output.endsWith("005000R50006\n"));
    EXPECT_EQ(m_last.errors, QByteArray());
}

TEST_F(TivorantProgram, ALongLineGoesInNumberedPieces)
{
    const QByteArray line = "LONG1LONG2" + QByteArray(1590, 'x') + "\n";
    // The echo grouper reports in d how long the text it was given is.
    const QByteArray expected = "000001LONG1LONG2" + QByteArray(18, 'x') + "1499\n"
                                + "000002xxxxxxxxxx" + QByteArray(18, 'x') + "102\n";
    EXPECT_EQ(group(line), expected);
}

TEST_F(TivorantProgram, TextsBeyondTheBufferSizesAreCut)
{
    const QByteArray output = group("one\ntwo\n", QStringLiteral(BP_FAKE_GROUPER_OVERRUN));
    const QByteArray texts = "AAAAAA" "CCCCCC" + QByteArray(19, 'B') + "DDDDDD";
    EXPECT_EQ(output, "000001" + texts + "\n000002" + texts + "\n");
    EXPECT_EQ(m_last.errors, "tivorant: the grouper library wrote texts longer than its buffers; they were cut\n");
}

TEST_F(TivorantProgram, TextsWithoutTerminatorKeepNothingOfTheRecordBefore)
{
    const QByteArray output = group("Long\nshort\nLong\n", QStringLiteral(BP_FAKE_GROUPER_UNTERMINATED));
    EXPECT_EQ(output, "000001LONGERLONGERLONGERLONGER\n"
                      "000002ABABABAB\n"
                      "000003LONGERLONGERLONGERLONGER\n");
    EXPECT_EQ(m_last.errors, QByteArray());
}

TEST_F(TivorantProgram, RefusesToWriteOverItsInput)
{
    WriteFile(path("in.txt"), "R1\n");
    const QString sameFile = m_dir.path() + "/./in.txt";
    const ProgramRun r = run({path("in.txt"), sameFile});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromLocal8Bit(r.errors),
              "tivorant: " + sameFile + " is the input file; the output needs a file of its own\n");
    EXPECT_EQ(ReadFile(path("in.txt")), "R1\n");
}

struct FailureCase
{
    const char* name;
    QStringList arguments; // "@" stands for the test folder
    QString library;
    QString message;
};

class TivorantFailure : public TivorantProgram, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(TivorantFailure, EndsWithItsMessageAndAFailureCode)
{
    WriteFile(path("in.txt"), "R1\n");
    // A library of that name in the current folder is never the one loaded.
    if (!QDir::isAbsolutePath(GetParam().library))
        ASSERT_TRUE(QFile::copy(QStringLiteral(BP_FAKE_GROUPER_ECHO), path(GetParam().library)));
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(QStringLiteral("@"), m_dir.path());
    const ProgramRun r = run(arguments, GetParam().library);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 1);
    QString message = GetParam().message;
    message.replace(QStringLiteral("@"), m_dir.path());
    EXPECT_TRUE(QString::fromLocal8Bit(r.errors).startsWith("tivorant: " + message)) << r.errors.constData();
    EXPECT_FALSE(QFile::exists(path("out.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TivorantFailure,
    ::testing::Values(
        FailureCase{"NoArguments", {}, BP_FAKE_GROUPER_ECHO, "Usage: tivorant INFILE OUTFILE"},
        FailureCase{"OneArgument", {"@/in.txt"}, BP_FAKE_GROUPER_ECHO, "Usage: tivorant INFILE OUTFILE"},
        FailureCase{"MissingInput", {"@/missing.txt", "@/out.txt"}, BP_FAKE_GROUPER_ECHO,
                    "Could not open @/missing.txt"},
        FailureCase{"OutputInAMissingFolder", {"@/in.txt", "@/none/out.txt"}, BP_FAKE_GROUPER_ECHO,
                    "Could not open @/none/out.txt"},
        FailureCase{"LibraryMissing", {"@/in.txt", "@/out.txt"}, "/nonexistent/grouper.so",
                    "Could not load /nonexistent/grouper.so"},
        FailureCase{"LibraryByRelativeName", {"@/in.txt", "@/out.txt"}, "grouper.so",
                    "The grouper library must be named by an absolute path, not \"grouper.so\""},
        FailureCase{"LibraryWithoutTheExport", {"@/in.txt", "@/out.txt"}, BP_FAKE_GROUPER_WITHOUTEXPORT,
                    QStringLiteral(BP_FAKE_GROUPER_WITHOUTEXPORT) + " has no process_record_v201"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
