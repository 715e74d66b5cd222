#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

// The login name and password of a helper program in clear, from their
// encoded form on the command line or, for "-", from standard input.
struct HelperCredentials
{
    QByteArray login;
    QByteArray password;

    // input is read only for values given as "-" (one line each, login first).
    static std::optional<HelperCredentials> decode(const QByteArray& login,
                                                   const QByteArray& password, QIODevice& input,
                                                   QString* error);
};

// Base64, then DES-CBC with the helper key; trailing CR and LF removed.
std::optional<QByteArray> DecodeHelperValue(const QByteArray& encoded, QString* error);
