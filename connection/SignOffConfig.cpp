/*
 * Turns the host's line-feed separated text into a SignOffConfig and adapts it to the session's
 * login. ResolveSignOffConfig calls Parse, which splits the text into a fixed array and converts
 * each field by its position, and then changes that result in place. Nothing is kept between
 * calls.
 */
#include "SignOffConfig.h"

#include <array>

namespace {

constexpr int FieldCount = 12;

std::array<QByteArray, FieldCount> SplitFields(const QByteArray& text)
{
    std::array<QByteArray, FieldCount> fields;
    if (!text.contains('\n'))
        return fields;
    qsizetype from = 0;
    for (QByteArray& field : fields) {
        const qsizetype end = text.indexOf('\n', from);
        if (end < 0) {
            field = text.mid(from);
            break;
        }
        field = text.mid(from, end - from);
        from = end + 1;
    }
    return fields;
}

} // namespace

int LeadingNumber(const QByteArray& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // The bound is tested before each digit, so at most nine significant digits are taken and the
    // result fits an int: "1234567890" gives 123456789.
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000; ++i)
        value = value * 10 + (text[i] - '0');
    return int(negative ? -value : value);
}

QByteArray WithoutTrailingCr(const QByteArray& text)
{
    return text.endsWith('\r') ? text.chopped(1) : text;
}

SignOffConfig SignOffConfig::Parse(const QByteArray& text)
{
    const std::array<QByteArray, FieldCount> f = SplitFields(text);
    SignOffConfig c;
    c.user = f[0];
    c.password = f[1];
    c.timeoutSeconds = LeadingNumber(f[2]);
    c.retries = LeadingNumber(f[3]);
    c.firstName = f[4];
    c.lastName = f[5];
    c.employeeNumber = f[6];
    // Only the exact text "Y" turns biometric sign-off on; "y" or "Y" followed by a carriage
    // return leaves it off.
    c.biometric = f[7] == "Y";
    c.requiredScore = f[8];
    c.passwordDigest = f[9];
    c.lockLogPath = f[10];
    c.hostTimerSeconds = LeadingNumber(f[11]);
    return c;
}

std::optional<ResolvedSignOff> ResolveSignOffConfig(const QByteArray& text, bool useLoginCredentials,
                                                    const QByteArray& loginName,
                                                    const QByteArray& loginPassword)
{
    ResolvedSignOff r{SignOffConfig::Parse(text)};
    SignOffConfig& c = r.config;
    if (useLoginCredentials && !c.employeeNumber.isEmpty()) {
        if (loginName.isEmpty())
            return std::nullopt;
        c.employeeNumber = WithoutTrailingCr(loginName);
        c.password = WithoutTrailingCr(loginPassword);
        // SignOffPassword::FromHost prefers a digest to a plain password, so a digest left here
        // would override the login password.
        c.passwordDigest.clear();
    }
    if (c.biometric) {
        if (c.firstName.isEmpty())
            c.firstName = "?";
        if (c.lastName.isEmpty())
            c.lastName = "?";
        // This runs after the login name was put in, so a login name of "7" and a carriage return
        // counts as one character and falls back to the password.
        if (c.employeeNumber.size() < 2) {
            c.biometric = false;
            r.missingEmployeeNumber = true;
        }
    }
    if (c.requiredScore.isEmpty())
        c.requiredScore = "250";
    return r;
}
