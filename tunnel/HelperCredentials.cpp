/*
 * Turns the encoded login name and password into clear text. Each value comes from the command
 * line or, when given as "-", from one line of input, and then passes through Base64 decoding and
 * decryption. The first value that fails ends the whole decoding.
 */
#include "HelperCredentials.h"

#include "HelperCipher.h"

std::optional<QByteArray> DecodeHelperValue(const QByteArray& encoded, QString* error)
{
    const auto decoded = QByteArray::fromBase64Encoding(encoded.trimmed(), QByteArray::Base64Encoding);
    if (!decoded || decoded.decoded.isEmpty()) {
        if (error)
            *error = QStringLiteral("the credentials are not Base64 text");
        return std::nullopt;
    }
    auto clear = DecryptForHelper(decoded.decoded, error);
    if (!clear)
        return std::nullopt;
    while (clear->endsWith('\r') || clear->endsWith('\n'))
        clear->chop(1);
    return clear;
}

std::optional<HelperCredentials> HelperCredentials::decode(const QByteArray& login,
                                                           const QByteArray& password,
                                                           QIODevice& input, QString* error)
{
    const auto value = [&](const QByteArray& given) -> std::optional<QByteArray> {
        QByteArray encoded = given;
        if (given == "-") {
            encoded = input.readLine().trimmed();
            if (encoded.isEmpty()) {
                if (error)
                    *error = QStringLiteral("the credentials are missing on standard input");
                return std::nullopt;
            }
        }
        // An empty value from the command line stays empty instead of failing, as
        // DecodeHelperValue refuses empty input.
        if (encoded.isEmpty())
            return QByteArray();
        return DecodeHelperValue(encoded, error);
    };
    HelperCredentials result;
    // The login must be handled before the password: when both are "-", this order decides which
    // input line belongs to which.
    auto name = value(login);
    if (!name)
        return std::nullopt;
    auto secret = value(password);
    if (!secret)
        return std::nullopt;
    result.login = *name;
    result.password = *secret;
    return result;
}
