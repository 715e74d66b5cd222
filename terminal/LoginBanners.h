#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <optional>

// The host's banners that the login automation reacts to, found in host
// text that has not been processed yet. A phrase counts only past the
// text's first byte.
namespace LoginBanners {

// A password-change prompt. kind: 1 "etting password for user: ", 2
// "hanging password for user", 0 "X:passwd: INFO: Changing password for"
// (tried in that order, the last found wins), -1 when none. The user name
// follows the phrase (after one blank) up to the line end, or for kind 2
// up to the full stop with a carriage return added; none while it has not
// arrived whole.
struct PasswordChange
{
    int kind = -1;
    std::optional<QByteArray> userName;
};
PasswordChange FindPasswordChange(QByteArrayView text);

// The lines (without their line ends) that hold the login warnings
// "exceeded", "already logged", "expire in" and "oo many logins for", in
// that order; the last one ends the login.
struct LoginWarnings
{
    QByteArrayList lines;
    bool tooManyLogins = false;
};
LoginWarnings FindLoginWarnings(QByteArrayView text);

} // namespace LoginBanners
