// lumagrab run as a program: the install switch, and the conversion run
// (pf=) that prints a document into a file on a named printer, deleting the
// document only when printing succeeded.
#include "Ghostscript.h"
#include "PrivateCups.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString kFixture = QStringLiteral(BP_TEST_DATA "/scanner/two-pages.csd");

// What a finished run leaves to check. An exit code of -1 stands for a run that crashed or was
// killed, which no test here takes for success.
struct ProgramRun
{
    int exitCode = -1;
    QByteArray errors;
};

// Gives each test its own folder with a copy of the fixture. The copy matters because a successful
// conversion run deletes the document it was given.
class LumagrabProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        document = dir.filePath(QStringLiteral("letter.csd"));
        ASSERT_TRUE(QFile::copy(kFixture, document));
    }

    // Runs the program to its end with its registry in the test's folder. Without a cupsServer,
    // CUPS_SERVER names a socket that is not created here, so the machine's own printers stay out
    // of reach.
    ProgramRun run(const QStringList& arguments, const QString& cupsServer = QString())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("BRINDLEPAX_REGISTRY"), registry());
        env.insert(QStringLiteral("CUPS_SERVER"), cupsServer.isEmpty() ? dir.filePath(QStringLiteral("none.sock")) : cupsServer);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(BP_LUMAGRAB_PATH), arguments);
        // A run that hangs is killed after a minute. It then counts as a crash exit, so the caller
        // sees -1.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardError()};
    }

    QString registry() const { return dir.filePath(QStringLiteral("registry.ini")); }
    QString printFile() const { return dir.filePath(QStringLiteral("out.pdf")); }
    // A missing print file reads as empty bytes, so comparisons with expected content fail instead
    // of needing a check of their own.
    QByteArray printed() const
    {
        QFile file(printFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString document;
};

TEST_F(LumagrabProgram, InstallRegistersTheFileTypeAndEnds)
{
    const ProgramRun result = run({QStringLiteral("/install")});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    QFile file(registry());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The doubled backslash is one in the file: the section reads [HKEY_CLASSES_ROOT\.csd].
    EXPECT_TRUE(text.contains("[HKEY_CLASSES_ROOT\\.csd]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Lumagrab.Document"));
    EXPECT_TRUE(text.contains("@EditFlags=65536")) << text.toStdString();
}

TEST_F(LumagrabProgram, AMissingPrinterKeepsTheDocumentAndFails)
{
    const ProgramRun result = run({document, QStringLiteral("/pp=Ward Laser 9"), QStringLiteral("/pf=") + printFile()});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(QFile::exists(document));
    // The whole print file is compared: the error text is written there, where the caller of a
    // conversion run looks for its output, and nothing else may be in it.
    EXPECT_EQ(printed(), QByteArray("lumagrab.exe:GetPrinterDevice called failed to find printer Ward Laser 9!"));
}

TEST_F(LumagrabProgram, AnOptionWithoutItsSlashIsRefused)
{
    // The rest of the command line is well formed, so the missing slash is the one reason to
    // refuse it.
    for (const QString& option : {QStringLiteral("pp=Ward Laser 9"), QStringLiteral("D=300")}) {
        SCOPED_TRACE(option.toStdString());
        const ProgramRun result = run({option, QStringLiteral("/pf=") + printFile(), document});
        EXPECT_EQ(result.exitCode, 1);
        // For D=300 the message ends "as in /D=300 or -D=300.", with the option repeated as it was
        // typed.
        EXPECT_TRUE(result.errors.contains("LumaGrab: " + option.toUtf8()
                                           + " is not an option: options begin with / or -, as in /" + option.toUtf8()
                                           + " or -" + option.toUtf8() + ".\n"))
            << result.errors.toStdString();
        // The refusal has to come before any work: the document is kept and no print file is
        // begun.
        EXPECT_TRUE(QFile::exists(document));
        EXPECT_FALSE(QFile::exists(printFile()));
    }
}

TEST_F(LumagrabProgram, ABadDocumentIsReportedAndKept)
{
    QFile bad(document);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Replaces the good copy with one that announces 5 pages and holds none.
    bad.write("Letter\n5\n");
    bad.close();
    const ProgramRun result = run({document, QStringLiteral("/pp=Ward"), QStringLiteral("/pf=") + printFile()});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(QFile::exists(document));
    // Both the general message and the exact cause are expected on the error stream.
    EXPECT_TRUE(result.errors.contains("Unexpected file format.")) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains("the file holds fewer pages than its count of 5"));
}

TEST_F(LumagrabProgram, TheConversionRunPrintsEveryPageAndDeletesTheDocument)
{
    PrivateCups cups(QStringLiteral("WardPdf"));
    ASSERT_TRUE(cups.running()) << "cupsd did not start";
    // The dashes and the upper case PP are deliberate: with the slashes used in the other tests
    // they cover both ways of writing an option.
    const ProgramRun result = run({QStringLiteral("-PP=WardPdf"), QStringLiteral("-pf=") + printFile(), document},
                           cups.socketPath());
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QByteArray pdf = printed();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The [^s] keeps the page tree's own /Type /Pages from being counted, leaving the two pages.
    // Latin-1 maps each byte to one character, so binary data in the PDF does no harm.
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
    // The job's document name, the document's title, as a UTF-16 PDF text.
    QByteArray title("\xfe\xff");
    // After the byte order mark fe ff, each ASCII letter becomes two bytes with the high byte
    // first: 'R' gives 00 52.
    for (char c : QByteArray("Referral letter"))
        title += QByteArray(1, '\0') + c;
    EXPECT_TRUE(pdf.contains("/Title (" + title + ")"));
    EXPECT_FALSE(QFile::exists(document));
}

TEST_F(LumagrabProgram, APostScriptQueueGetsPostScript)
{
    // The printer description passed here is what sets this queue apart from the PDF queue of the
    // test before.
    PrivateCups cups(QStringLiteral("WardLaserPS"), QStringLiteral(BP_TEST_DATA "/scanner/ward-postscript.ppd"));
    ASSERT_TRUE(cups.running()) << "cupsd did not start";
    const ProgramRun result =
        run({QStringLiteral("/pp=WardLaserPS"), QStringLiteral("/pf=") + printFile(), document}, cups.socketPath());
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QByteArray postScript = printed();
    EXPECT_TRUE(postScript.startsWith("%!PS-Adobe-3.0\n%%Title: Referral letter\n")) << postScript.left(200).toStdString();
    EXPECT_FALSE(QFile::exists(document));
    // Without Ghostscript the test ends here and passes on the checks above; the pages are then
    // not counted.
    if (!ghostscriptInstalled())
        return;
    const QList<QImage> pages = renderPostScript(postScript);
    // A program that Ghostscript refuses gives an empty list, so this check covers validity as
    // well as the page count.
    EXPECT_EQ(pages.size(), 2);
}

} // namespace
