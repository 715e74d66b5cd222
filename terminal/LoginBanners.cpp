#include "LoginBanners.h"

namespace {

// Each holds "assword for", which FindPasswordChange looks for first.
const QByteArray PasswordChangePhrases[3] = {"X:passwd: INFO: Changing password for",
                                             "etting password for user: ",
                                             "hanging password for user"};

// The line of text that contains position at, without its line end.
QByteArray LineAround(QByteArrayView text, qsizetype at)
{
    qsizetype start = at;
    while (start > 0 && text[start - 1] != '\n' && text[start - 1] != '\r')
        --start;
    qsizetype end = at;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    return text.sliced(start, end - start).toByteArray();
}

// Where phrase starts in text when it starts past the first byte.
std::optional<qsizetype> FoundPastStart(QByteArrayView text, QByteArrayView phrase)
{
    const qsizetype at = text.indexOf(phrase);
    if (at > 0)
        return at;
    return std::nullopt;
}

} // namespace

namespace LoginBanners {

PasswordChange FindPasswordChange(QByteArrayView text)
{
    PasswordChange change;
    // Every banner holds this; most texts end here.
    if (text.indexOf(QByteArrayView("assword for")) < 0)
        return change;
    qsizetype nameAt = -1;
    for (int kind : {1, 2, 0}) {
        if (const auto at = FoundPastStart(text, PasswordChangePhrases[kind])) {
            change.kind = kind;
            nameAt = *at + PasswordChangePhrases[kind].size();
        }
    }
    if (change.kind < 0)
        return change;
    if (nameAt < text.size() && text[nameAt] == ' ')
        ++nameAt;
    const char end = change.kind == 2 ? '.' : '\n';
    const qsizetype endAt = text.indexOf(end, nameAt);
    if (endAt < 0)
        return change; // the name has not arrived yet
    QByteArray name = text.sliced(nameAt, endAt - nameAt).toByteArray();
    if (change.kind == 2)
        name += '\r';
    change.userName = name;
    return change;
}

LoginWarnings FindLoginWarnings(QByteArrayView text)
{
    LoginWarnings warnings;
    for (const char* phrase : {"exceeded", "already logged", "expire in"})
        if (const auto at = FoundPastStart(text, phrase))
            warnings.lines.append(LineAround(text, *at));
    if (const auto at = FoundPastStart(text, "oo many logins for")) {
        warnings.lines.append(LineAround(text, *at));
        warnings.tooManyLogins = true;
    }
    return warnings;
}

} // namespace LoginBanners
