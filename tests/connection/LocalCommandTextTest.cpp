// Credential placeholders of the host's local commands: hostile values stay
// one word for the shell and one argument for a program.
#include "LocalCommandText.h"

#include <Base64.h>
#include <HelperCipher.h>

#include <QProcess>
#include <gtest/gtest.h>

namespace {

using LocalCommandText::Credentials;

// What /bin/sh makes of the command: printf's arguments, NUL-separated.
QStringList ShellWords(const QByteArray& command)
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLocal8Bit(command)});
    sh.waitForFinished(5000);
    QStringList words = QString::fromLocal8Bit(sh.readAllStandardOutput()).split(QChar(0));
    // Every argument is followed by a NUL, so three arguments split into four pieces, the last one
    // empty. Without any output there is still one empty piece to remove.
    words.removeLast();
    return words;
}

TEST(LocalCommandText, HostileValuesStayOneShellWordAndOneArgument)
{
    // The value {LOGNAME} shows that inserted text is not searched for placeholders again;
    // otherwise it would come out as nurse.
    const QByteArray values[] = {
        "'; rm -rf ~",      "a b  c",         "$(touch /tmp/x)", "`id`",
        "\"quoted\" \\ end", "semi;colon|pipe", "new\nline",       "{LOGNAME}",
        "*",                "'",
    };
    for (const QByteArray& value : values) {
        SCOPED_TRACE(value.toStdString());
        const Credentials c{"nurse", value, "ward.example"};
        // The shell's printf repeats its format for each argument, so one %s prints all three
        // values.
        const QByteArray shell =
            LocalCommandText::SubstituteForShell("printf '%s\\0' {PASSWORD} {LOGNAME} {HOST}", c);
        EXPECT_EQ(ShellWords(shell), QStringList({QString::fromLocal8Bit(value), QStringLiteral("nurse"),
                                                  QStringLiteral("ward.example")}));
        // A value must not affect how the line is split: "a b  c" gives the single argument "-pa b
        // c". Quotes in the template do group words, and are removed.
        EXPECT_EQ(LocalCommandText::SubstituteInArguments("prog -p{PASSWORD} \"-u {LOGNAME}\"", c),
                  QStringList({QStringLiteral("prog"), QStringLiteral("-p") + QString::fromLocal8Bit(value),
                               QStringLiteral("-u nurse")}));
    }
}

TEST(LocalCommandText, EncryptedFormsAndMissingCredentials)
{
    const Credentials c{"nurse", "pw", "10.0.0.9"};
    // The expected text is encrypted separately from the code under test, so the comparison relies
    // on equal input giving equal output.
    const QByteArray encrypted = Base64Encode(*EncryptForHelper("pw"));
    EXPECT_EQ(LocalCommandText::SubstituteInArguments("prog {EPASSWORD} {ELOGNAME}", c),
              QStringList({QStringLiteral("prog"), QString::fromLatin1(encrypted),
                           QString::fromLatin1(Base64Encode(*EncryptForHelper("nurse")))}));
    EXPECT_EQ(LocalCommandText::SubstituteForShell("prog {EPASSWORD}", c), "prog '" + encrypted + "'");
    // One empty credential turns off all substitution. With nurse and no password even {LOGNAME}
    // stays as written, although its value is known.
    for (const Credentials& missing : {Credentials{"", "pw", "h"}, Credentials{"nurse", "", "h"}}) {
        EXPECT_EQ(LocalCommandText::SubstituteForShell("prog {LOGNAME} {PASSWORD}", missing),
                  "prog {LOGNAME} {PASSWORD}");
        EXPECT_EQ(LocalCommandText::SubstituteInArguments("prog {LOGNAME}", missing),
                  QStringList({QStringLiteral("prog"), QStringLiteral("{LOGNAME}")}));
    }
    // Neither an unknown name nor a known one in lower case counts as a placeholder.
    EXPECT_FALSE(LocalCommandText::HasPlaceholder("prog {NAME} {password}"));
}

} // namespace
