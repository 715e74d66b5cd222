#pragma once

#include <QByteArray>

// The sign-on password that the "Auto Signoff" dialog expects, kept only as
// a digest. With the host's SHA-1 digest (40 hexadecimal characters) the
// first 20 characters of an entry are hashed and compared with it; without
// one the host's plain password is kept as a salted digest of this process
// and wiped. Comparisons take the same time whatever the entry.
class SignOffPassword
{
public:
    SignOffPassword() = default;
    // Wipes the caller's plain password.
    static SignOffPassword FromHost(QByteArray& password, const QByteArray& hostDigest);

    bool Matches(const QByteArray& entry) const;
    bool isEmpty() const { return m_digest.isEmpty(); }
    bool operator==(const SignOffPassword& other) const = default;

private:
    QByteArray m_digest;
    bool m_hostDigest = false;
};

// Equal lengths and bytes, in a time that does not depend on where they
// differ.
bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b);

// The dialog's password tries: each wrong entry uses one of the retries.
class SignOffAttempts
{
public:
    enum class Verdict { Resume, TryAgain, Disconnect };
    static constexpr const char* FailedText = "Authentication Failed";
    static constexpr const char* DisconnectingText = "Authentication Failed, disconnecting";

    SignOffAttempts(const SignOffPassword& expected, int retries) : m_expected(expected), m_retries(retries) {}
    Verdict Try(const QByteArray& entry);

private:
    const SignOffPassword& m_expected;
    int m_retries;
};

// "Your session has been inactive for 1 minute 30 seconds.  ..." for the
// time-out in seconds.
QByteArray InactivityMessage(int seconds);
