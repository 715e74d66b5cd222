/*
 * Hashes text with SHA-1 through OpenSSL and writes each digest byte as two hexadecimal digits,
 * high half first: 0x3A becomes "3a".
 */
#include "Digest.h"

#include <openssl/evp.h>

QByteArray HexDigest(const unsigned char digest[20])
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out(40, '0');
    for (int i = 0; i < 20; ++i) {
        out[2 * i] = hex[digest[i] >> 4];
        out[2 * i + 1] = hex[digest[i] & 0xF];
    }
    return out;
}

QByteArray Sha1Hex(const QByteArray& text)
{
    const QByteArray bytes(text.constData()); // up to the first zero byte
    // Sized for OpenSSL's largest digest; SHA-1 fills the first 20 bytes.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha1(), nullptr);
    return HexDigest(digest);
}
