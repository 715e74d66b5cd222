/*
 * Fills credential placeholders into a command, either as one shell line with quoted values or as
 * an argument vector. Both ways share Replace, which scans the text once and passes each value
 * through the given wrap function. Without a login name or password the text is left alone.
 */
#include "LocalCommandText.h"

#include <Base64.h>
#include <HelperCipher.h>

#include <QProcess>
#include <functional>

namespace {

// Replace pairs these by index with its values array and loops over exactly five, so a new name
// needs changes in all three places.
const char* const Placeholders[] = {"{PASSWORD}", "{EPASSWORD}", "{LOGNAME}", "{ELOGNAME}", "{HOST}"};

// A failed encryption gives empty text, so the placeholder then vanishes, or becomes '' in a shell
// command.
QByteArray Encrypted(const QByteArray& text)
{
    const std::optional<QByteArray> cipher = EncryptForHelper(text);
    return cipher ? Base64Encode(*cipher) : QByteArray();
}

// Replaces every placeholder in text by its value, passed through wrap.
QByteArray Replace(QByteArray text, const LocalCommandText::Credentials& c,
                   const std::function<QByteArray(const QByteArray&)>& wrap)
{
    if (c.login.isEmpty() || c.password.isEmpty() || !LocalCommandText::HasPlaceholder(text))
        return text;
    const QByteArray values[] = {c.password, Encrypted(c.password), c.login, Encrypted(c.login), c.host};
    // One pass from left to right: a value that looks like a placeholder
    // stays as it is.
    QByteArray result;
    qsizetype at = 0;
    while (at < text.size()) {
        bool replaced = false;
        for (int i = 0; i < 5; ++i) {
            const QByteArray name(Placeholders[i]);
            if (text.mid(at, name.size()) == name) {
                result += wrap(values[i]);
                at += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result += text[at++];
    }
    return result;
}

} // namespace

bool LocalCommandText::HasPlaceholder(const QByteArray& command)
{
    for (const char* name : Placeholders)
        if (command.contains(name))
            return true;
    return false;
}

QByteArray LocalCommandText::ShellQuote(const QByteArray& value)
{
    QByteArray quoted = "'";
    for (char c : value) {
        // Inside single quotes the shell knows no escape, so the quote is closed, an escaped one
        // added and a new one opened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + '\'';
}

QByteArray LocalCommandText::SubstituteForShell(const QByteArray& command, const Credentials& credentials)
{
    return Replace(command, credentials, &ShellQuote);
}

QStringList LocalCommandText::SubstituteInArguments(const QByteArray& command, const Credentials& credentials)
{
    QStringList arguments;
    // Splitting comes before replacing, so a password with a blank stays within one argument.
    for (const QString& argument : QProcess::splitCommand(QString::fromLocal8Bit(command)))
        arguments.append(QString::fromLocal8Bit(
            Replace(argument.toLocal8Bit(), credentials, [](const QByteArray& v) { return v; })));
    return arguments;
}
