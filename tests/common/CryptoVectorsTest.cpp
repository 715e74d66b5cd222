/*
 * Compares the digest, Base64 and helper cipher functions byte for byte with outputs known from
 * elsewhere, so a change of format shows up even where encrypting and decrypting still agree with
 * each other. The cipher tests share one piece of process-wide state, the environment variable
 * that holds the key: without it a default key applies, and EnvKey sets it for the length of one
 * test.
 */
#include "Base64.h"
#include "Digest.h"
#include "HelperCipher.h"

#include <gtest/gtest.h>

// Expected values are published vectors (FIPS 180, RFC 4648) or the output of
// the openssl command line, e.g.
//   printf 'secret' | openssl enc -des-cbc -K b7e1315a2f9c04d8 -iv 0000000000000000 \
//       -provider legacy -provider default | xxd -p

namespace {

struct Vector
{
    QByteArray input;
    QByteArray expected;
};

// Sets the key for its own scope. The destructor removes the variable, so a bad key from one test
// cannot reach the vectors that expect the default key. It must be a named local: a temporary
// would be gone before the next statement.
class EnvKey
{
public:
    explicit EnvKey(const QByteArray& hex) { qputenv("BRINDLEPAX_HELPERKEY", hex); }
    ~EnvKey() { qunsetenv("BRINDLEPAX_HELPERKEY"); }
};

} // namespace

TEST(Sha1Hex, PublishedVectors)
{
    const Vector vectors[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {QByteArray("abc\0def", 7), "a9993e364706816aba3e25717850c26c9cd0d89d"}, // stops at zero
    };
    for (const Vector& v : vectors)
        EXPECT_EQ(Sha1Hex(v.input), v.expected) << v.input.constData();
}

TEST(Base64Encode, PublishedVectorsWithLineBreaks)
{
    // Each non-empty result ends with a line break, also when it is short. 48 bytes give exactly
    // 64 characters, one full line; the 49th byte starts a second line, "YQ==".
    const Vector vectors[] = {
        {"", ""},
        {"f", "Zg==\n"},
        {"fo", "Zm8=\n"},
        {"foo", "Zm9v\n"},
        {"foobar", "Zm9vYmFy\n"},
        {QByteArray(48, 'a'), "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh\n"},
        {QByteArray(49, 'a'),
         "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh\nYQ==\n"},
        {QByteArray("\0\xff\x10", 3), "AP8Q\n"},
    };
    for (const Vector& v : vectors)
        EXPECT_EQ(Base64Encode(v.input), v.expected) << v.input.size();
}

TEST(EncryptForHelper, DesCbcVectorsWithDefaultKey)
{
    // Padding is added even to whole blocks of 8 bytes: 6 bytes give 8, 8 bytes give 16 and 19
    // bytes give 24.
    const Vector vectors[] = {
        {"", QByteArray::fromHex("fd3117030f8e38bf")}, // one padding block
        {"secret", QByteArray::fromHex("87a1652845106c9f")},
        {"user1234", QByteArray::fromHex("1f982756615380cebee0bbb8c4704a2a")},
        {"The quick brown fox", QByteArray::fromHex("5764bfdf264000158e4d5c5c6cf11ed358a84ab722d680b6")},
    };
    for (const Vector& v : vectors) {
        QString error;
        auto cipher = EncryptForHelper(v.input, &error);
        ASSERT_TRUE(cipher.has_value()) << error.toStdString();
        EXPECT_EQ(cipher->toHex(), v.expected.toHex()) << v.input.constData();
        EXPECT_EQ(DecryptForHelper(*cipher), v.input);
    }
}

TEST(EncryptForHelper, CiphertextWithZeroByteIsKeptWhole)
{
    // The third byte of this ciphertext is zero; code that treated it as a C string would keep two
    // bytes of the eight.
    auto cipher = EncryptForHelper("p31");
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->toHex(), QByteArray("6f2e00e3f6dfed91"));
    EXPECT_EQ(cipher->size(), 8);
}

TEST(EncryptForHelper, KeyComesFromSetting)
{
    EnvKey key("0123456789abcdef");
    EXPECT_EQ(HelperCipherKey(), "0123456789abcdef");
    auto empty = EncryptForHelper("");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->toHex(), QByteArray("086f9a1d74c94d4e"));
    // These 24 characters fill three blocks, so the result has a fourth that holds padding alone.
    auto text = EncryptForHelper("Now is the time for all ");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->toHex(),
              QByteArray("3fa40e8a984d48150b2e73f88dc5856a70a30640cc76dd8b11b27d834a55577b"));
}

TEST(EncryptForHelper, BadKeySettingFailsWithMessage)
{
    // Five digits where sixteen are needed: the result is an empty optional and the reason goes to
    // the error text.
    EnvKey key("12345");
    QString error;
    EXPECT_FALSE(EncryptForHelper("x", &error).has_value());
    EXPECT_EQ(error, "The HelperKey setting must be 16 hexadecimal digits.");
}

TEST(DecryptForHelper, DamagedTextFails)
{
    QString error;
    // Eight bytes are a whole block, so the length is acceptable and it is the decrypted padding
    // that does not hold.
    EXPECT_FALSE(DecryptForHelper(QByteArray::fromHex("0011223344556677"), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}
