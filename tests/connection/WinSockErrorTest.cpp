/*
 * Checks the text built for a WinSock error code and the code chosen for a Qt socket error.
 * Messages are compared as whole strings, so the prefix, the table text, the line break and the
 * appended context are fixed together. The Qt mapping runs from a table of error, error text and
 * expected code.
 */
#include "WinSockError.h"

#include <gtest/gtest.h>

namespace {

TEST(WinSockErrorTest, MessageHasCodeTextLineBreakAndContext)
{
    EXPECT_EQ(WinSockErrorMessage(10061, " in OnConnect()"), "WinSock error 10061: Connection refused\n in OnConnect()");
    EXPECT_EQ(WinSockErrorMessage(11004, ""), "WinSock error 11004: Valid name, no data record of requested type\n");
    EXPECT_EQ(WinSockErrorMessage(10047, " x"),
              "WinSock error 10047: Address family not supported by protocol family\n x");
}

TEST(WinSockErrorTest, CodeOutsideTheTableIsNotAWinSockError)
{
    // -1 is also what WinSockCodeOf gives for an unknown Qt error, so that result still makes a
    // readable message.
    for (int code : {0, 10000, 10072, 10090, 10100, 11000, 11005, -1})
        EXPECT_EQ(WinSockErrorMessage(code, " on Send() in Send()"),
                  "WinSock error " + QByteArray::number(code) + ": Not a WinSock error\n on Send() in Send()");
}

TEST(WinSockErrorTest, ContextIsLeftOutWhenTheWholeWouldReach1000Characters)
{
    const QByteArray head = "WinSock error 10054: Connection reset by peer\n";
    // The head has 46 characters, so 953 more make 999, the longest whole that keeps its context.
    // One more makes 1000, and the context is dropped completely rather than cut.
    const QByteArray fits(999 - head.size(), 'c');
    EXPECT_EQ(WinSockErrorMessage(10054, fits), head + fits);
    EXPECT_EQ(WinSockErrorMessage(10054, fits + 'c'), head);
}

TEST(WinSockErrorTest, QtErrorsMapToTheirWinSockCodes)
{
    struct Case { QAbstractSocket::SocketError error; const char* text; int code; };
    // NetworkError stands for several codes, so there the error text decides, and an unrecognised
    // text falls back to 10050.
    const Case cases[] = {
        {QAbstractSocket::ConnectionRefusedError, "", 10061},
        {QAbstractSocket::RemoteHostClosedError, "", 10054},
        {QAbstractSocket::HostNotFoundError, "", 11001},
        {QAbstractSocket::SocketAccessError, "", 10013},
        {QAbstractSocket::AddressInUseError, "", 10048},
        {QAbstractSocket::SocketTimeoutError, "", 10060},
        {QAbstractSocket::NetworkError, "Network unreachable", 10051},
        {QAbstractSocket::NetworkError, "Host unreachable", 10065},
        {QAbstractSocket::NetworkError, "Connection timed out", 10060},
        {QAbstractSocket::NetworkError, "Something else", 10050},
        {QAbstractSocket::UnknownSocketError, "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinSockCodeOf(c.error, QString::fromLatin1(c.text)), c.code) << c.text << " " << c.error;
}

} // namespace
