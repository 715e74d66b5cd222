#pragma once

#include <QByteArray>
#include <QStringList>

// The credential placeholders of the host's local commands: "{PASSWORD}",
// "{EPASSWORD}", "{LOGNAME}", "{ELOGNAME}" and "{HOST}" take the session's
// password, login name (clear or encrypted and encoded as for the helper
// programs) and host. A value never changes how the command is split: for
// a shell command every value is quoted for /bin/sh, for a program run from
// an argument vector each value stays inside its argument.
namespace LocalCommandText {

struct Credentials
{
    QByteArray login;    // clear, without carriage return
    QByteArray password; // clear, without carriage return
    QByteArray host;
};

bool HasPlaceholder(const QByteArray& command);
// One word for /bin/sh, whatever the value holds.
QByteArray ShellQuote(const QByteArray& value);
// Without login name or password the placeholders stay as they are.
QByteArray SubstituteForShell(const QByteArray& command, const Credentials& credentials);
// The command's argument vector (blanks between, double quotes around
// arguments with blanks), placeholders replaced inside each argument.
QStringList SubstituteInArguments(const QByteArray& command, const Credentials& credentials);

} // namespace LocalCommandText
