/*
 * Checks how a helper's command line becomes login, password, pipe, port, forwarding and
 * positional arguments, and how one end of a copy is split into host and path. Each command line
 * is written as one string that words() cuts at spaces, so no argument here can contain one. An
 * accepted line is judged field by field; a refused one must give no result and one exact reason.
 */
#include "HelperArguments.h"

#include <gtest/gtest.h>

namespace {

QStringList words(const char* line)
{
    // Empty parts are dropped, so the double space before -N in the first command line doesn't
    // hand the parser an empty argument.
    return QString::fromLatin1(line).split(' ', Qt::SkipEmptyParts);
}

TEST(HelperArguments, ReadsTheTunnelAndCopyCommandLines)
{
    QString error;
    const auto tunnel = HelperArguments::parse(
        words("-2 -l2 TE9HSU4= -pw2 - -pipe 4242 -P 2200  -N -L 3001:localhost:2003 ward.example"),
        &error);
    ASSERT_TRUE(tunnel) << error.toStdString();
    EXPECT_EQ(tunnel->login, "TE9HSU4=");
    EXPECT_EQ(tunnel->password, "-");
    EXPECT_EQ(tunnel->pipe, 4242);
    EXPECT_EQ(tunnel->port, 2200);
    ASSERT_TRUE(tunnel->forward);
    EXPECT_EQ(tunnel->forward->localPort, 3001);
    EXPECT_EQ(tunnel->forward->host, "localhost");
    EXPECT_EQ(tunnel->forward->port, 2003);
    EXPECT_EQ(tunnel->positional, QStringList{QStringLiteral("ward.example")});

    const auto copy = HelperArguments::parse(
        words("-1 -l2 - -pw2 - -P 22 -batch -pipe 7 ward:/tmp/lab.txt /home/u/lab.txt"), &error);
    ASSERT_TRUE(copy) << error.toStdString();
    // The forwarding is optional: a line without -L still parses and leaves it unset.
    EXPECT_FALSE(copy->forward);
    EXPECT_EQ(copy->port, 22);
    EXPECT_EQ(copy->positional.size(), 2);
}

TEST(HelperArguments, RefusesMalformedCommandLines)
{
    // Ports 0 and 70000 lie just outside and well outside 1 to 65535. "3000::2003" has its three
    // parts, but the empty host still makes it malformed.
    const struct
    {
        const char* line;
        const char* reason;
    } cases[] = {
        {"-l2", "-l2 needs a value"},
        {"-l2 x -P 0 host", "-P needs a port number, not \"0\""},
        {"-l2 x -P 70000 host", "-P needs a port number, not \"70000\""},
        {"-l2 x -pipe abc host", "-pipe needs a process id, not \"abc\""},
        {"-l2 x -L 3000:localhost host", "-L needs LOCALPORT:HOST:PORT, not \"3000:localhost\""},
        {"-l2 x -L 3000::2003 host", "-L needs LOCALPORT:HOST:PORT, not \"3000::2003\""},
        {"-l2 x -R 1:h:2 host", "unknown option -R"},
        {"-pw2 x host", "no login name (-l2)"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(HelperArguments::parse(words(c.line), &error)) << c.line;
        EXPECT_EQ(error.toStdString(), c.reason) << c.line;
    }
}

TEST(CopyEnd, TellsRemoteFromLocal)
{
    // A colon marks a host only with a name before it and no slash in that name: "/home/u/a:b.txt"
    // and "./x:y" stay local, and so does ":odd".
    const struct
    {
        const char* text;
        const char* host;
        const char* path;
    } cases[] = {
        {"ward:/tmp/a.txt", "ward", "/tmp/a.txt"},
        {"10.1.2.3:rel/a.txt", "10.1.2.3", "rel/a.txt"},
        {"/home/u/a:b.txt", "", "/home/u/a:b.txt"},
        {"./x:y", "", "./x:y"},
        {"plain.txt", "", "plain.txt"},
        {":odd", "", ":odd"},
    };
    for (const auto& c : cases) {
        const CopyEnd end = CopyEnd::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(end.host, c.host) << c.text;
        EXPECT_EQ(end.path, c.path) << c.text;
    }
}

} // namespace
