/*
 * Reads the command line shared by the tunnel and copy programs and tells local from remote copy
 * ends. Options are taken in any order, and whatever is not an option is kept in sequence as a
 * positional argument. Parsing stops at the first mistake with a reason for the user. How many
 * positional arguments are needed is left to the caller.
 */
#include "HelperArguments.h"

namespace {

// Accepts 1 to 65535; "0", "65536" and text that is not a number give nullopt.
std::optional<quint16> portNumber(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value == 0 || value > 65535)
        return std::nullopt;
    return quint16(value);
}

// "8080:db:5432" gives local port 8080, host db and port 5432. A host that itself contains colons
// yields more than three parts and is refused.
std::optional<HelperArguments::Forward> forwardSpec(const QString& text)
{
    const QStringList parts = text.split(':');
    if (parts.size() != 3 || parts[1].isEmpty())
        return std::nullopt;
    const auto local = portNumber(parts[0]);
    const auto remote = portNumber(parts[2]);
    if (!local || !remote)
        return std::nullopt;
    return HelperArguments::Forward{*local, parts[1].toUtf8(), *remote};
}

} // namespace

std::optional<HelperArguments> HelperArguments::parse(const QStringList& args, QString* error)
{
    HelperArguments result;
    // Stores the reason if the caller wants one and returns nullopt, so that each error exit is a
    // single statement.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("-1") || a == QLatin1String("-2") || a == QLatin1String("-N")
            || a == QLatin1String("-batch"))
            continue;
        if (a == QLatin1String("-l2") || a == QLatin1String("-pw2") || a == QLatin1String("-pipe")
            || a == QLatin1String("-P") || a == QLatin1String("-L")) {
            if (!hasValue)
                return fail(QStringLiteral("%1 needs a value").arg(a));
            // Takes the next argument whatever it looks like, which lets "-l2 -" work. The
            // increment keeps the loop from reading the value again as an option.
            const QString value = args[++i];
            if (a == QLatin1String("-l2")) {
                result.login = value.toUtf8();
            } else if (a == QLatin1String("-pw2")) {
                result.password = value.toUtf8();
            } else if (a == QLatin1String("-pipe")) {
                bool ok = false;
                result.pipe = value.toLongLong(&ok);
                if (!ok || result.pipe <= 0)
                    return fail(QStringLiteral("-pipe needs a process id, not \"%1\"").arg(value));
            } else if (a == QLatin1String("-P")) {
                const auto port = portNumber(value);
                if (!port)
                    return fail(QStringLiteral("-P needs a port number, not \"%1\"").arg(value));
                result.port = *port;
            } else {
                result.forward = forwardSpec(value);
                if (!result.forward)
                    return fail(QStringLiteral("-L needs LOCALPORT:HOST:PORT, not \"%1\"").arg(value));
            }
            continue;
        }
        // A lone "-" passes this test and counts as positional.
        if (a.startsWith('-') && a.size() > 1)
            return fail(QStringLiteral("unknown option %1").arg(a));
        result.positional.append(a);
    }
    if (result.login.isEmpty())
        return fail(QStringLiteral("no login name (-l2)"));
    return result;
}

// "lab:/tmp/a" gives host lab and path /tmp/a, while "/tmp/a:b" stays local because a '/' comes
// before the colon. A leading colon leaves no host, so ":x" is local too.
CopyEnd CopyEnd::parse(const QString& text)
{
    const qsizetype colon = text.indexOf(':');
    if (colon > 0 && !text.left(colon).contains('/'))
        return {text.left(colon).toUtf8(), text.mid(colon + 1).toUtf8()};
    return {{}, text.toUtf8()};
}
