#pragma once

#include <QByteArray>
#include <optional>

// The host's automatic sign-off configuration (host codes 0x9C, 0xB9 and
// 0xBD): twelve fields, each ended by a line feed. The first field is the
// text before the first line feed, the next one the text after it up to the
// next line feed, and so on; a field without a line feed after it takes the
// rest and leaves the later fields empty. A text without any line feed
// leaves every field empty (sign-off off).
struct SignOffConfig
{
    QByteArray user;
    QByteArray password;
    int timeoutSeconds = 0;
    int retries = 0;
    QByteArray firstName;
    QByteArray lastName;
    QByteArray employeeNumber;
    bool biometric = false;
    QByteArray requiredScore;
    QByteArray passwordDigest;
    QByteArray lockLogPath;
    int hostTimerSeconds = 0;

    static SignOffConfig Parse(const QByteArray& text);
};

// The configuration after the host's rules, and whether the user must be
// told that biometric sign-off lacks an employee number.
struct ResolvedSignOff
{
    SignOffConfig config;
    bool missingEmployeeNumber = false;
};

inline constexpr const char* MissingEmployeeNumberText =
    "Missing Employee Number for Biometric Authentication for Auto-Signoff, reverting to password "
    "authentication.";

// The host's rules: with useLoginCredentials (code 0x9C) and an employee
// number, the session's login name becomes the employee number and its
// login password the password (no digest); before any login nothing
// changes (nullopt). Biometric sign-off needs an employee number of two
// characters or more and fills an empty first or last name with "?". An
// empty required score is "250". loginName and loginPassword are the login
// automation's, each possibly ended by a carriage return.
std::optional<ResolvedSignOff> ResolveSignOffConfig(const QByteArray& text, bool useLoginCredentials,
                                                    const QByteArray& loginName,
                                                    const QByteArray& loginPassword);

// The text without a carriage return at its end.
QByteArray WithoutTrailingCr(const QByteArray& text);

// The leading decimal digits as a number, as the C library's atoi reads it.
int LeadingNumber(const QByteArray& text);
