/*
 * Encrypts and decrypts texts with DES-CBC through OpenSSL's EVP interface. Both directions go
 * through run, which reads the key, fetches the cipher and makes the init, update and final calls
 * in that order; one flag tells them apart. A step that fails ends the run with an empty optional.
 */
#include "HelperCipher.h"

#include "SystemSettings.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace {

const QByteArray defaultKeyHex = "b7e1315a2f9c04d8";

// One deleter for both OpenSSL types, so that every return of run frees what it holds.
struct CipherDeleter
{
    void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// OpenSSL 3 keeps DES in its legacy provider; loading a provider by hand
// stops the default one from loading by itself, so both are loaded.
EVP_CIPHER* fetchDesCbc(QString* error)
{
    // The static loads the providers once per process, at the first call; a failed load is not
    // tried again.
    static const bool loaded = OSSL_PROVIDER_load(nullptr, "legacy") != nullptr
                               && OSSL_PROVIDER_load(nullptr, "default") != nullptr;
    EVP_CIPHER* cipher = loaded ? EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr) : nullptr;
    if (!cipher && error)
        *error = QStringLiteral("DES-CBC is not available: OpenSSL's legacy provider "
                                "(ossl-modules/legacy.so) could not be loaded.");
    return cipher;
}

std::optional<QByteArray> run(const QByteArray& input, bool encrypt, QString* error)
{
    // fromHex skips characters that are not hexadecimal, so the check counts decoded bytes: 16
    // digits give 8.
    const QByteArray key = QByteArray::fromHex(HelperCipherKey());
    if (key.size() != 8) {
        if (error)
            *error = QStringLiteral("The HelperKey setting must be 16 hexadecimal digits.");
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(fetchDesCbc(error));
    if (!cipher)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    const unsigned char iv[8] = {};
    // Padding adds 1 to 8 bytes when encrypting: 8 bytes become 16, and so do 13.
    QByteArray out(input.size() + 16, 0);
    int n = 0, tail = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    // The chain stops at the first failure. The final call writes behind the n bytes of the
    // update; when decrypting it also checks the padding, which is where a wrong key usually
    // shows.
    bool ok = ctx
              && EVP_CipherInit_ex(ctx.get(), cipher.get(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key.constData()), iv,
                                   encrypt ? 1 : 0)
              && EVP_CipherUpdate(ctx.get(), outBytes, &n,
                                  reinterpret_cast<const unsigned char*>(input.constData()),
                                  int(input.size()))
              && EVP_CipherFinal_ex(ctx.get(), outBytes + n, &tail);
    if (!ok) {
        if (error)
            *error = encrypt ? QStringLiteral("DES encryption failed.")
                             : QStringLiteral("DES decryption failed: wrong key or damaged text.");
        return std::nullopt;
    }
    out.truncate(n + tail);
    return out;
}

} // namespace

QByteArray HelperCipherKey()
{
    return SystemSettings::value("HelperKey", defaultKeyHex);
}

std::optional<QByteArray> EncryptForHelper(const QByteArray& text, QString* error)
{
    // The whole ciphertext is returned, zero bytes included.
    return run(QByteArray(text.constData()), true, error);
}

std::optional<QByteArray> DecryptForHelper(const QByteArray& cipher, QString* error)
{
    return run(cipher, false, error);
}
