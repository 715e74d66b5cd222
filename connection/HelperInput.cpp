/*
 * Turns login name and password into two encrypted text lines, or nothing if either fails.
 */
#include "HelperInput.h"

#include "Base64.h"
#include "HelperCipher.h"

#include <optional>

namespace {

std::optional<QByteArray> encodedLine(QByteArray clear, QString* error)
{
    while (clear.endsWith('\r'))
        clear.chop(1);
    const auto cipher = EncryptForHelper(clear, error);
    if (!cipher)
        return std::nullopt;
    // A line feed inside the Base64 text would end the value's line early.
    return Base64Encode(*cipher).replace('\n', "") + '\n';
}

} // namespace

QByteArray EncodeHelperInput(const QByteArray& login, const QByteArray& password, QString* error)
{
    const auto name = encodedLine(login, error);
    // After a failed login name the password is skipped, keeping the first error.
    const auto secret = name ? encodedLine(password, error) : std::nullopt;
    return secret ? *name + *secret : QByteArray();
}
