/*
 * Holds the expected sign-on password as a digest and judges what the user types against it.
 * FromHost chooses the kind of digest, and Matches must hash an entry in the same way.
 * SignOffAttempts keeps a reference to the password, which must therefore outlive it.
 */
#include "SignOffPassword.h"

#include "LoginCredentials.h"

#include <Digest.h>

#include <QByteArrayList>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

constexpr int HostDigestEntryLength = 20;

const QByteArray& ProcessSalt()
{
    // Drawn once per process, so equal passwords give equal digests and operator== can compare two
    // of them; a digest means nothing to another process.
    static const QByteArray salt = [] {
        QByteArray bytes(16, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        return bytes;
    }();
    return salt;
}

QByteArray SaltedDigest(const QByteArray& text)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(ProcessSalt());
    hash.addData(text);
    return hash.result();
}

QByteArray Plural(int count, const char* unit)
{
    return QByteArray::number(count) + ' ' + unit + (count > 1 ? "s" : "");
}

} // namespace

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Differing bits pile up with no early exit, so the loop runs over the full length even when
    // the first byte differs.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

SignOffPassword SignOffPassword::FromHost(QByteArray& password, const QByteArray& hostDigest)
{
    SignOffPassword p;
    if (!hostDigest.isEmpty()) {
        p.m_digest = hostDigest;
        p.m_hostDigest = true;
    } else if (!password.isEmpty()) {
        p.m_digest = SaltedDigest(password);
    }
    // The plain text is wiped even when the host's digest was used instead of it.
    WipeSecret(password);
    return p;
}

bool SignOffPassword::Matches(const QByteArray& entry) const
{
    if (m_hostDigest)
        return ConstantTimeEquals(Sha1Hex(entry.left(HostDigestEntryLength)), m_digest);
    // No password configured: only an empty entry, which the dialog never sends.
    return !m_digest.isEmpty() && ConstantTimeEquals(SaltedDigest(entry), m_digest);
}

SignOffAttempts::Verdict SignOffAttempts::Try(const QByteArray& entry)
{
    if (m_expected.Matches(entry))
        return Verdict::Resume;
    // The count drops before the test: with 3 retries two wrong entries give TryAgain and the
    // third Disconnect, while 1 or less disconnects at the first.
    return --m_retries > 0 ? Verdict::TryAgain : Verdict::Disconnect;
}

QByteArray InactivityMessage(int seconds)
{
    QByteArrayList parts;
    // A part that is zero is left out: 120 gives "2 minutes", 90 gives "1 minute 30 seconds".
    if (seconds / 60 > 0)
        parts << Plural(seconds / 60, "minute");
    if (seconds % 60 > 0)
        parts << Plural(seconds % 60, "second");
    return "Your session has been inactive for " + parts.join(' ')
           + ".  You may disconnect or enter your signon password to resume this session.";
}
