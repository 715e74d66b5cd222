#pragma once

#include <SignOffPassword.h>

#include <QByteArray>

// What the host hands over for automatic sign-off: the user's sign-on and
// the texts the sign-off procedure shows and checks. The password is kept
// only as a digest.
struct SignOnRecord
{
    QByteArray user;
    SignOffPassword password;
    QByteArray firstName;
    QByteArray lastName;
    QByteArray employeeNumber;
    QByteArray requiredScore;
    QByteArray lockLogPath;

    // Another person signs on: a different user, password, name or
    // employee number, or none given.
    bool IsOtherSignOn(const SignOnRecord& stored) const
    {
        return employeeNumber.isEmpty() || user != stored.user || !(password == stored.password)
               || firstName != stored.firstName || lastName != stored.lastName
               || employeeNumber != stored.employeeNumber;
    }
};
