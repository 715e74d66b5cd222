// tarnwick run as a program on fixture files: the result line it writes,
// byte for byte, and its messages and exit code when it cannot run.
#include "CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Ends in a slash, so fixture names are appended to it directly.
const QString kData = QStringLiteral(BP_TEST_DATA "/rug/");

// What one run left behind. exitCode stays -1 when the program did not finish normally, which
// matches neither the 0 nor the 1 that the tests expect. outputExists tells a missing output file
// from an empty one.
struct ProgramRun
{
    int exitCode = -1;
    QByteArray errors;
    bool outputExists = false;
    QByteArray output;
};

// Each test gets its own fixture object and so its own temporary folder, which is removed with it.
// No test can see another's result.txt.
class TarnwickProgram : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString outputPath() const { return m_dir.filePath("result.txt"); }

    // Leaves an old result where the program will write. The text after the twelve fields makes it
    // longer than the result lines expected here, so a program that overwrote the file without
    // shortening it would leave a visible tail. It has to be called before run().
    void writeStaleOutput()
    {
        QFile file(outputPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PA1,PA1,57,57,0.46,0.46,4,0,07,1.00,0,0 from an earlier run");
    }

    ProgramRun run(const QStringList& args)
    {
        QProcess process;
        // Numbers keep their '.' whatever the locale.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // env was copied before this call, so LOCPATH is read from this process again below
        // instead of relying on the copy. LC_ALL overrides the other locale variables, which puts
        // the child under a decimal comma. If no such locale can be built, the child runs with the
        // plain environment.
        const QString locale = CommaDecimalLocale();
        if (!locale.isEmpty()) {
            env.insert("LOCPATH", qgetenv("LOCPATH"));
            env.insert("LC_ALL", locale);
        }
        process.setProcessEnvironment(env);
        process.start(BP_TARNWICK_PATH, args);
        ProgramRun r;
        // A program that fails to start, takes longer than ten seconds or crashes gives back the
        // untouched ProgramRun with its exit code of -1.
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
            return r;
        r.exitCode = process.exitCode();
        r.errors = process.readAllStandardError();
        QFile file(outputPath());
        r.outputExists = file.exists();
        if (file.open(QIODevice::ReadOnly))
            r.output = file.readAll();
        return r;
    }

    // Classifies mds with cmi and returns the output line.
    QByteArray classify(const char* model, const char* payer, const char* mds, const char* cmi,
                        const QStringList& more = {})
    {
        // With an old result in place, the returned line can only match if the program really
        // replaced the file.
        writeStaleOutput();
        const ProgramRun r = run(QStringList{QString("/m") + model, QString("/r") + payer, "/d" + kData + mds,
                                      "/c" + kData + cmi, "/o" + outputPath()}
                          + more);
        // These are EXPECT checks because the ASSERT forms return without a value and so cannot be
        // used in a method that returns one.
        EXPECT_EQ(r.exitCode, 0) << r.errors.constData();
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.constData();
        return r.output;
    }

    // The error text must match as a whole, prefix and newline included. args must name
    // outputPath() as the output file: with any other path the old result would stay where it is
    // and the last check would fail.
    void expectFailure(const QStringList& args, const QString& message)
    {
        writeStaleOutput();
        const ProgramRun r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(r.errors), "tarnwick: " + message + "\n");
        EXPECT_FALSE(r.outputExists) << "an earlier run's result is left behind";
    }

    QTemporaryDir m_dir;
};

// The ninth field follows the model: 07 for model 44 here, 08 for 34 and 09 for 53 in the tests
// below.
TEST_F(TarnwickProgram, RehabilitationResidentGroup2HasTheHigherCmi)
{
    // ADL 4+3+5+1; 650 minutes over 5, 5 and 3 days: very high (RVB 1.25)
    // first, high (RHC 1.27) the highest CMI; memory and decisions impaired: 2.
    EXPECT_EQ(classify("44", "MCARE", "mds-rehab.txt", "cmi.txt"), "RVB,RHC,14,16,1.25,1.27,13,2,07,1.00,0,0");
}

TEST_F(TarnwickProgram, ExtensiveServicesResidentInModel53)
{
    // ADL 5+4+5+2; 350 minutes, IV medication: high with extensive services
    // (RHX 1.62) first, medium with extensive services (RMX 1.71) highest.
    EXPECT_EQ(classify("53", "OTHER", "mds-extensive.txt", "cmi.txt"), "RHX,RMX,5,7,1.62,1.71,16,0,09,1.00,0,0");
}

// The payer is given in lower case here and is accepted just as OTHER is.
TEST_F(TarnwickProgram, SpecialCareResidentInModel34)
{
    // Tube feeding (eating 3) with 673: special care at ADL 14 (SSA 1.01);
    // memory, decisions 2 and understanding 2: cognitive score 4.
    EXPECT_EQ(classify("34", "other", "mds-complex.txt", "cmi.txt"), "SSA,SSA,33,33,1.01,1.01,14,4,08,1.00,0,0");
}

// The last two fields are the status and the result. A refused record has result 1, yet the
// program still exits with 0 and writes its line, as classify() checks. The result field decides,
// not the status: mds-badchar.txt is refused with status 0.
TEST_F(TarnwickProgram, RefusedRecordsAndArguments)
{
    // This refusal writes blanks of full width for the groups and the model code, not empty
    // fields. The other refusals here report BC1 with index 58 and zero CMIs.
    EXPECT_EQ(classify("44", "OTHER", "mds-refused.txt", "cmi.txt"), "   ,   ,0,0,0.00,0.00,0,0,  ,1.00,4,1");
    EXPECT_EQ(classify("44", "MCARE", "mds-badchar.txt", "cmi.txt"), "BC1,BC1,58,58,0.00,0.00,0,0,07,1.00,0,1");
    EXPECT_EQ(classify("44", "MCARE", "mds-rehab.txt", "cmi.txt", {"/q2"}), "BC1,BC1,58,58,0.00,0.00,0,0,07,1.00,3,1");
    EXPECT_EQ(classify("44", "OTHER", "mds-physical.txt", "cmi-no-value.txt"),
              "BC1,BC1,58,58,0.00,0.00,0,0,07,1.00,5,1");
}

// PA1 has index 57, so it reads the 58th value. With a single value that entry is never filled and
// prints as 0.00, but the record still classifies with status 0.
TEST_F(TarnwickProgram, CmiFiles)
{
    // 58 values: the last one, PA1's, keeps its fraction; entry 58 stays 0.0.
    EXPECT_EQ(classify("34", "OTHER", "mds-physical.txt", "cmi-short.txt"), "PA1,PA1,57,57,0.46,0.46,4,0,08,1.00,0,0");
    // One value without a comma fills entry 0 only.
    EXPECT_EQ(classify("53", "OTHER", "mds-physical.txt", "cmi-single.txt"), "PA1,PA1,57,57,0.00,0.00,4,0,09,1.00,0,0");
}

// The expected line is the one that mds-rehab.txt gives with cmi.txt, so the 286 extra characters
// and 11 extra values have no effect.
TEST_F(TarnwickProgram, InputLongerThanItsTableIsBounded)
{
    // A 2100-character record and 70 CMI values classify as the first 1814
    // characters and 59 values do.
    EXPECT_EQ(classify("44", "MCARE", "mds-rehab-long.txt", "cmi-long.txt"),
              "RVB,RHC,14,16,1.25,1.27,13,2,07,1.00,0,0");
}

TEST_F(TarnwickProgram, FailuresShowTheirMessageAndLeaveNoOutput)
{
    const QString mds = "/d" + kData + "mds-rehab.txt";
    const QString cmi = "/c" + kData + "cmi.txt";
    const QString out = "/o" + outputPath();
    const QString missing = m_dir.filePath("missing.txt");

    // An upper-case /M is not the model option, so the model stays empty and gets the same message
    // as the unsupported 43.
    expectFailure({"/M34", "/rMCARE", mds, cmi, out}, "Passed model (/m) must be 34, 44, or 53");
    expectFailure({"/m43", "/rMCARE", mds, cmi, out}, "Passed model (/m) must be 34, 44, or 53");
    expectFailure({"/m44", "/rMEDICAID", mds, cmi, out}, "Passed Rehab Type (/r) must be Mcare or Other");
    expectFailure({"/m44", "/rMCARE", mds, "/c" + missing, out}, "Unable to open CMI File " + missing);
    // The folder does exist, so testing only for existence would not refuse it.
    expectFailure({"/m44", "/rMCARE", mds, "/c" + m_dir.path(), out}, "Unable to open CMI File " + m_dir.path());
    expectFailure({"/m44", "/rMCARE", "/d" + missing, cmi, out}, "Unable to open MDS File " + missing);

    // This case calls run() directly, because expectFailure() looks for an old result at
    // outputPath(), which these arguments do not name.
    const QString noFolder = m_dir.filePath("no/such/folder/out.txt");
    const ProgramRun r = run({"/m44", "/rMCARE", mds, cmi, "/o" + noFolder});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.errors), "tarnwick: Unable to open output File " + noFolder + "\n");
}

TEST_F(TarnwickProgram, NoArgumentsPrintsTheUsage)
{
    const ProgramRun r = run({});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.startsWith("usage: tarnwick /m<model> /r<payer> /d<MDS file> /c<CMI file> "
                                    "/o<output file> [/q<flag>] [/v]\n"))
        << r.errors.constData();
    // Each option must have a line of its own in the usage text, indented by two blanks and
    // followed by two more.
    for (const char* option : {"/m", "/r", "/d", "/c", "/o", "/q", "/v"})
        EXPECT_TRUE(r.errors.contains(QByteArray("\n  ") + option + "  ")) << option;
    EXPECT_FALSE(r.outputExists);
}

// The announcement goes to standard error, so the output file holds nothing but the result line.
// classify() cannot be used here because it requires standard error to be empty.
TEST_F(TarnwickProgram, ShowOptionAnnouncesTheCalculation)
{
    writeStaleOutput();
    const ProgramRun r = run({"/m44", "/rMCARE", "/d" + kData + "mds-rehab.txt", "/c" + kData + "cmi.txt",
                       "/o" + outputPath(), "/v"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.errors, "Calculating RUG - Please Wait...\n");
    EXPECT_EQ(r.output, "RVB,RHC,14,16,1.25,1.27,13,2,07,1.00,0,0");
}

} // namespace
