/*
 * Checks that an encrypted, Base64-coded login and password come back in clear, from the arguments
 * or from an input device. A value of "-" means the next line of the device, and the login's line
 * comes before the password's. Failures are told apart by the step that stops: reading, Base64 or
 * decryption.
 */
#include "HelperCredentials.h"

#include "Base64.h"
#include "HelperCipher.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QByteArray encoded(const QByteArray& clear)
{
    return Base64Encode(*EncryptForHelper(clear));
}

TEST(HelperCredentials, DecodesCommandLineAndStandardInputValues)
{
    // Line breaks inside the Base64 text are removed because a newline ends a value on the input.
    // The closing "\r" is encrypted too, and decoding is expected to drop it.
    QByteArray stdinText = encoded("s3cret'; rm -rf ~\r").replace('\n', "") + "\n";
    QBuffer input(&stdinText);
    input.open(QIODevice::ReadOnly);
    QString error;
    const auto c = HelperCredentials::decode(encoded("nurse1\r"), "-", input, &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->login, "nurse1");
    EXPECT_EQ(c->password, "s3cret'; rm -rf ~");
}

TEST(HelperCredentials, BothFromStandardInputInOrder)
{
    QByteArray stdinText = encoded("nurse1").replace('\n', "") + "\n" + encoded("pw").replace('\n', "") + "\n";
    QBuffer input(&stdinText);
    input.open(QIODevice::ReadOnly);
    const auto c = HelperCredentials::decode("-", "-", input, nullptr);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->login, "nurse1");
    EXPECT_EQ(c->password, "pw");
}

TEST(HelperCredentials, ReportsMissingOrDamagedValues)
{
    QByteArray empty;
    QBuffer input(&empty);
    input.open(QIODevice::ReadOnly);
    QString error;
    EXPECT_FALSE(HelperCredentials::decode(encoded("n"), "-", input, &error));
    EXPECT_EQ(error, QStringLiteral("the credentials are missing on standard input"));
    EXPECT_FALSE(HelperCredentials::decode("!!!!", "", input, &error));
    EXPECT_EQ(error, QStringLiteral("the credentials are not Base64 text"));
    // This is valid Base64, so it passes the step that stopped "!!!!" and fails in decryption
    // instead.
    EXPECT_FALSE(HelperCredentials::decode(QByteArray("not a cipher text").toBase64(), "", input, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("DES decryption failed"))) << error.toStdString();
}

} // namespace
