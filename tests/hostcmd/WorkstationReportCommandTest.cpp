/*
 * Feeds host commands into a complete command session and compares the bytes its fake connection
 * received with the expected workstation report. Commands 0xC6 and 0xC8 set variables, 0xC7
 * removes them and 0xD6 requests the report, which draws on the INI settings, station connection,
 * frame, screen and office setting. Those sources must therefore be prepared before 0xD6 is fed,
 * and take() reads the answer afterwards.
 */
#include "HostCommandFakes.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class WorkstationReportCommandTest : public ::testing::Test
{
protected:
    static QByteArray ScreenLine()
    {
        // Read from the running platform, because the report does the same and the size differs
        // between machines.
        const QSize size = QGuiApplication::primaryScreen()->size();
        return "TORVSCRES " + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height())
               + '\r';
    }
    static QByteArray StartInLine() { return "STARTIN " + QDir::currentPath().toLocal8Bit() + '\r'; }

    TemporarySettings settings;
    const OfficeProgramSetting noOfficeSuite;
};

TEST_F(WorkstationReportCommandTest, HostVariablesAndTheRealSourcesInTheReport)
{
    settings.ini().writeString("TTY Configuration", "TTYREAL", "7");
    HostCommandSession session;
    FakeStationConnection connection;
    connection.address = "10.20.30.40";
    session.dispatcher.setStationConnection(&connection);
    session.app.windowIdText = "WIN3";
    // CHANGETORVPWD is set twice but reported once, with the later FALSE. NOVALUE has no '=' and
    // adds no line, while A=B=C is split at its first '='. The text sent along with 0xD6 leaves no
    // trace in the report.
    session.feed(B("\xEB") + Command(0xC8, "CHANGETORVPWD=TRUE") + Command(0xC8, "CHANGETORVPWD=FALSE")
                 + Command(0xC6, "A=B=C") + Command(0xC6, "NOVALUE") + Command(0xD6, "ignored") + B("\xEB"));
    EXPECT_EQ(session.connection.take(),
              "TORVIP 10.20.30.40\rTORVPORT 007\rBXVERSION 17.0.16\rWRNUMBER WIN3\r" + StartInLine()
                  + "AUTOUPDATEBX TRUE\rTORVVOICE NONE\rTORVACCESS 0\rTORVWORD 0\r" + ScreenLine()
                  + "TORVPDF N\rCHANGETORVPWD FALSE\rA B=C\rTORVBIOMETRICS NO\rTORVTXHOST 127.0.0.2\r\x04");
}

TEST_F(WorkstationReportCommandTest, TheOfficeSuiteCountsAsTheHighestOfficeVersion)
{
    struct Case
    {
        const char* name;
        QStringList modules;
        QByteArray lines;
    };
    const Case cases[] = {
        {"word processor and database", {"writer", "base", "calc"}, "TORVACCESS 12\rTORVWORD 12\r"},
        {"word processor only", {"writer"}, "TORVACCESS 0\rTORVWORD 12\r"},
        {"database only", {"base"}, "TORVACCESS 12\rTORVWORD 0\r"},
        {"neither", {"calc"}, "TORVACCESS 0\rTORVWORD 0\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The suite's layout: the program, its modules' configuration beside it.
        QTemporaryDir suite;
        QDir(suite.path()).mkpath(QStringLiteral("program"));
        QDir(suite.path()).mkpath(QStringLiteral("share/registry"));
        QFile program(suite.filePath(QStringLiteral("program/soffice")));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The module files stay empty: their presence beside the program is enough to raise the
        // version from 0 to 12.
        for (const QString& module : c.modules)
            QFile(suite.filePath(QStringLiteral("share/registry/") + module + QStringLiteral(".xcd"))).open(QIODevice::WriteOnly);
        const OfficeProgramSetting office(program.fileName().toLocal8Bit());
        HostCommandSession session;
        session.feed(Block(0xD6));
        EXPECT_TRUE(session.connection.take().contains("\rTORVVOICE NONE\r" + c.lines)) << c.name;
    }
}

TEST_F(WorkstationReportCommandTest, WhileWordIsOpenTheReportEndsAfterThePdfLine)
{
    settings.ini().writeInt("Options Section", "AutoUpdate", 0);
    HostCommandSession session;
    session.frame.newMaps = true;
    session.environment.wordOpen = true;
    // X=1 and the new maps flag would normally add lines, yet neither shows up while Word is open.
    // What remains are the lines that WorkstationReportTest expects with the force flag, including
    // the closing \x04. AutoUpdate 0 drops its line independently of Word.
    session.feed(Block(0xC6, "X=1") + Block(0xD6));
    EXPECT_EQ(session.connection.take(),
              "TORVIP 0.0.0.0\rTORVPORT 000\rBXVERSION 17.0.16\rWRNUMBER W1\r" + StartInLine()
                  + "TORVVOICE NONE\rTORVACCESS 0\rTORVWORD 0\r" + ScreenLine() + "TORVPDF N\r\x04");
}

TEST_F(WorkstationReportCommandTest, RemovedAndResetVariablesLeaveTheReport)
{
    HostCommandSession session;
    session.feed(Block(0xC8, "CHANGETORVPWD=TRUE") + Block(0xC6, "K=V"));
    // A variable set with 0xC8 is removed by 0xC7 under the same name; K=V, set with 0xC6, stays.
    session.feed(Block(0xC7, "CHANGETORVPWD=TRUE"));
    EXPECT_EQ(session.dispatcher.state().workstationVariables.entries(), QByteArrayList{"K=V"});
    session.doc.ResetScreen();
    EXPECT_TRUE(session.dispatcher.state().workstationVariables.entries().isEmpty());
    session.dispatcher.SetWorkstationVariable(0xC8, "FROMLOGIN=1");
    EXPECT_EQ(session.dispatcher.state().workstationVariables.entries(), QByteArrayList{"FROMLOGIN=1"});
}

} // namespace
