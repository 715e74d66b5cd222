/*
 * Checks how a password is stored: its bytes are XORed with a 32-bit key, then each is written as
 * two printable characters, the first partly random. Reading undoes the two steps in reverse
 * order, and texts in an older form are read without the key. The steps are tested singly and then
 * together, and the last tests cover the keys taken from a file system.
 */
#include "StoredPassword.h"
#include "VolumeKey.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Index and value are equal, so the encoding test can work out a byte from the position of its
// pair.
QByteArray AllByteValues()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

const quint32 Keys[] = {0, 1, 0x11223344, 0xFFFFFFFF, 0xA5C3F00F};

TEST(StoredPasswordTest, ScramblingXorsWithTheKeyBytesLowestFirst)
{
    QByteArray text = "abcde";
    ScramblePassword(text, 0x11223344);
    // The key bytes are used as 44, 33, 22, 11: 'a' gives 0x61 ^ 0x44 = 0x25, and the fifth letter
    // starts over with 0x65 ^ 0x44 = 0x21.
    EXPECT_EQ(text, QByteArray("\x25\x51\x41\x75\x21"));
}

TEST(StoredPasswordTest, ScramblingTwiceGivesTheTextBackAndKeyZeroChangesNothing)
{
    for (quint32 key : Keys) {
        QByteArray text = AllByteValues();
        ScramblePassword(text, key);
        if (key == 0)
            EXPECT_EQ(text, AllByteValues());
        else
            EXPECT_NE(text, AllByteValues()) << key;
        ScramblePassword(text, key);
        EXPECT_EQ(text, AllByteValues()) << key;
    }
}

TEST(StoredPasswordTest, EncodingIsPrintablePairsThatDecodeToEveryByteValue)
{
    // Many rounds, so that every random choice occurs for every byte.
    for (int round = 0; round < 50; ++round) {
        QByteArray text = AllByteValues();
        EncodeScrambledText(text);
        ASSERT_EQ(text.size(), 512);
        for (int i = 0; i < 512; i += 2) {
            // The first character holds byte / 94 plus three times a random 0 to 8, the second
            // byte % 94. Byte 200 gives 2 and 12: first c, f, i and so on up to '{', second '-'
            // (45).
            const int b = i / 2;
            const int c1 = quint8(text[i]);
            const int c2 = quint8(text[i + 1]);
            ASSERT_EQ((c1 - 'a') % 3, b / 94) << b;
            ASSERT_GE(c1, 'a');
            ASSERT_LE(c1, 'a' + 3 * 8 + 2);
            ASSERT_EQ(c2, b % 94 + 33) << b;
        }
        DecodeScrambledText(text);
        ASSERT_EQ(text, AllByteValues());
    }
}

TEST(StoredPasswordTest, HandWrittenPairsDecode)
{
    struct Case { QByteArray stored; QByteArray bytes; };
    // Decoding "b'" gives 1 * 94 + 6 = 100, a 'd'. The zero byte needs the constructor with a
    // count, since a plain literal would end at it.
    const Case cases[] = {
        {"ab", "A"}, {"db", "A"}, {"yb", "A"},     // the random part does not matter
        {"c-", "\xC8"}, {"b'", "d"}, {"a!", QByteArray(1, '\0')},
        {"ab" "b'" "c-", "Ad\xC8"},
        {"abx", "A"},                               // a lone last character is ignored
    };
    for (const Case& c : cases) {
        QByteArray text = c.stored;
        DecodeScrambledText(text);
        EXPECT_EQ(text, c.bytes) << c.stored.constData();
    }
}

TEST(StoredPasswordTest, StoredFormRoundTripsForEveryByteAndKey)
{
    for (quint32 key : Keys) {
        const QByteArray stored = EncodeStoredPassword(AllByteValues(), key);
        EXPECT_EQ(DecodeStoredPassword(stored, key), AllByteValues()) << key;
    }
}

TEST(StoredPasswordTest, TwoEncodingsDifferButDecodeAlike)
{
    const QByteArray a = EncodeStoredPassword("password1", 0x12345678);
    const QByteArray b = EncodeStoredPassword("password1", 0x12345678);
    EXPECT_NE(a, b); // 9 random choices each: equal with chance 9^-9
    EXPECT_EQ(DecodeStoredPassword(a, 0x12345678), "password1");
    EXPECT_EQ(DecodeStoredPassword(b, 0x12345678), "password1");
}

TEST(StoredPasswordTest, AnotherDiskKeyDecodesToOtherBytes)
{
    const QByteArray stored = EncodeStoredPassword("secret", 0x12345678);
    // The lowest key bytes, 0x78 and 0x21, differ by 0x59, so the first letter already comes out
    // as 0x73 ^ 0x59 = 0x2A, '*' instead of 's'.
    EXPECT_NE(DecodeStoredPassword(stored, 0x87654321), "secret");
    // "aa" holds the byte 64: 'A' on a disk whose key ends in 1, '@' with key 0.
    EXPECT_EQ(DecodeStoredPassword("aa", 1), "A");
    EXPECT_EQ(DecodeStoredPassword("aa", 0), "@");
}

TEST(StoredPasswordTest, OlderFormIsReadWhateverTheKey)
{
    struct Case { QByteArray stored; QByteArray plain; };
    // The first character tells the forms apart: older texts reach up to '`', and newer pairs
    // start at 'a', the very next code.
    const Case cases[] = {
        {">&?&G&I&", "demo"},
        {"M&M%=&L&?&N&;%", "s3cret!"},
        {"!$", "\xC7"},   // starts with '!'
        {"`&", "\x86"},   // '`' is the last older first character
        {"4", "\xDA"},    // a missing second character counts as 0
        {"", ""},
    };
    for (const Case& c : cases)
        for (quint32 key : Keys)
            EXPECT_EQ(DecodeStoredPassword(c.stored, key), c.plain) << c.stored.constData();
}

TEST(VolumeKeyTest, IsTheSameForFoldersOfOneFileSystem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    EXPECT_EQ(VolumeKeyOf(dir.path()), VolumeKeyOf(dir.filePath(QStringLiteral("sub"))));
}

TEST(VolumeKeyTest, IsZeroWhenTheFolderCannotBeAsked)
{
    // Failure is reported as key 0, the value with which scrambling leaves the bytes as they are.
    EXPECT_EQ(VolumeKeyOf(QString()), 0u);
    EXPECT_EQ(VolumeKeyOf(QStringLiteral("/no/such/folder/here")), 0u);
}

TEST(VolumeKeyTest, DriveKeyIsReadOnce)
{
    const quint32 first = DriveKey();
    const QString before = QDir::currentPath();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(DriveKey(), first);
    // Go back before dir is destroyed: its destructor deletes the folder, and later tests would
    // run in one that is gone.
    QDir::setCurrent(before);
}

} // namespace
