// mapserver: the map server on SQLite (mapserver --help tells the options).
#include "AcceptedSockets.h"
#include "ItemFolder.h"
#include "ItemStore.h"
#include "MapServer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <optional>

namespace {

constexpr char kUsage[] =
    "usage: mapserver --db FILE [--listen ADDR:PORT] [--protocol 7|6|2]"
    " [--editors ADDR[/BITS],...] [--threads N]\n"
    "                 [--max-queued BYTES] [--idle-timeout SECONDS] [--per-address N]\n"
    "       mapserver --db FILE import FOLDER\n"
    "       mapserver --db FILE export FOLDER\n";

// Exit code 2 stands for a command line that cannot be used; failures of the database, a folder
// command or listening give 1.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// Help that was asked for is a success, so it goes to stdout and returns 0, unlike usage.
int help()
{
    std::fputs(kUsage, stdout);
    std::fputs("\n"
               "  --db FILE              the item database (created owner-only when missing)\n"
               "  --listen ADDR:PORT     where to accept clients (default 0.0.0.0:2004)\n"
               "  --protocol 7|6|2       the protocol version to offer (default 7)\n"
               "  --editors LIST         addresses or subnets that may upload (default loopback)\n"
               "  --threads N            worker threads, 1 to 64 (default: the processors, at most 8)\n"
               "  --max-queued BYTES     a client's requests are not read while more reply bytes\n"
               "                         than this wait to be sent to it (default 4194304)\n"
               "  --idle-timeout SECONDS a client that neither sends nor takes a byte for this\n"
               "                         long is disconnected (default 300)\n"
               "  --per-address N        connections one address may hold at once; more are\n"
               "                         refused (default 128)\n"
               "  import FOLDER          loads maps/, images/, ps/, bd/, security/, descriptions/\n"
               "                         and groups.txt from the folder\n"
               "  export FOLDER          writes every item there, as import reads them\n",
               stdout);
    return 0;
}

// A whole number from min to max for the option, or false with a message.
bool parseCount(const QString& option, const QString& text, qint64 min, qint64 max, qint64* out)
{
    bool ok = false;
    *out = text.toLongLong(&ok);
    // ok is false for text that is no number or does not fit a qint64. *out has been overwritten
    // by then, so a caller must not go on with it after false.
    if (ok && *out >= min && *out <= max)
        return true;
    std::fprintf(stderr, "mapserver: %s takes %lld to %lld\n", qPrintable(option), min, max);
    return false;
}

bool parseListen(const QString& text, QHostAddress* address, quint16* port)
{
    // The last colon splits off the port, so an IPv6 address keeps its own colons: "[::1]:2004"
    // gives the host "[::1]" and the port 2004.
    const qsizetype colon = text.lastIndexOf(':');
    if (colon < 0)
        return false;
    bool ok = false;
    const uint p = text.mid(colon + 1).toUInt(&ok);
    QString host = text.left(colon);
    // QHostAddress reads an IPv6 address without brackets, so "[::1]" is cut to "::1".
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    *address = QHostAddress(host);
    *port = quint16(p);
    // The range is checked on the uint, because the quint16 cast has already wrapped a larger
    // number: 65536 would be stored as port 0. An empty host, as in ":2004", makes a null address
    // and is refused. Both outputs are written even when the result is false.
    return ok && p <= 65535 && !address->isNull();
}

// What the command line asks for.
struct CommandLine
{
    QString db;
    QString listen = QStringLiteral("0.0.0.0:2004");
    RequestHandler::Options options;
    // An ideal count of 4 gives 4 threads and one of 16 gives 8. The field is a qint64 so that
    // parseCount can write to it directly; serve narrows it to int.
    qint64 threads = qBound(1, QThread::idealThreadCount(), 8);
    ServingLimits limits;
    QStringList rest; // the words that are not options
};

bool parseProtocol(const QString& text, RequestHandler::Options* options)
{
    // toInt gives 0 for text that is no number, so such text fails the same check as an
    // unsupported version.
    options->protocolVersion = text.toInt();
    if (options->protocolVersion == 7 || options->protocolVersion == 6 || options->protocolVersion == 2)
        return true;
    std::fprintf(stderr, "mapserver: --protocol takes 7, 6 or 2\n");
    return false;
}

bool parseEditors(const QString& text, RequestHandler::Options* options)
{
    // Empty parts are skipped, so a trailing comma does no harm. Subnets are appended, so a second
    // --editors adds to the first instead of replacing it.
    for (const QString& e : text.split(',', Qt::SkipEmptyParts)) {
        QPair<QHostAddress, int> subnet;
        if (!RequestHandler::ParseSubnet(e.trimmed(), &subnet)) {
            std::fprintf(stderr, "mapserver: not an address: %s\n", qPrintable(e));
            return false;
        }
        options->editors.append(subnet);
    }
    return true;
}

// Goes through a qint64 because parseCount writes one. The cast loses nothing as long as max fits
// an int, so keep that in mind when adding an option; the present callers pass at most 100000.
bool parseIntCount(const QString& option, const QString& text, qint64 min, qint64 max, int* out)
{
    qint64 count = 0;
    if (!parseCount(option, text, min, max, &count))
        return false;
    *out = int(count);
    return true;
}

// Takes the option a and its value from args into line. The exit code when
// the program ends here (help, a bad option or value), else nothing.
std::optional<int> takeOption(const QString& a, QStringList& args, CommandLine& line)
{
    // An option that lacks its value matches none of the value branches and falls through to the
    // "--" branch, so a final "--db" ends with the usage text.
    const bool hasValue = !args.isEmpty();
    bool valid = true;
    if (a == "--db" && hasValue) {
        line.db = args.takeFirst();
    } else if (a == "--listen" && hasValue) {
        line.listen = args.takeFirst();
    } else if (a == "--protocol" && hasValue) {
        valid = parseProtocol(args.takeFirst(), &line.options);
    } else if (a == "--editors" && hasValue) {
        valid = parseEditors(args.takeFirst(), &line.options);
    } else if (a == "--threads" && hasValue) {
        valid = parseCount(a, args.takeFirst(), 1, 64, &line.threads);
    } else if (a == "--max-queued" && hasValue) {
        // The shift is done in qint64 because 1 << 32 does not fit an int; the upper bound is
        // 4294967296 bytes.
        valid = parseCount(a, args.takeFirst(), 1024, qint64(1) << 32, &line.limits.maxQueuedBytes);
    } else if (a == "--idle-timeout" && hasValue) {
        valid = parseIntCount(a, args.takeFirst(), 1, 86400, &line.limits.idleSeconds);
    } else if (a == "--per-address" && hasValue) {
        valid = parseIntCount(a, args.takeFirst(), 1, 100000, &line.limits.perAddress);
    } else if (a == "--help" || a == "-h") {
        return help();
    } else if (a.startsWith("--")) {
        return usage();
    } else {
        // Words are kept in their order, which isFolderCommand relies on. A word such as "-x"
        // lands here too, since it lacks the double dash.
        line.rest.append(a);
    }
    // The parser that failed has already printed its own message, so the usage text is not added.
    if (!valid)
        return 2;
    return std::nullopt;
}

// Reads the whole command line into line; the exit code when the program ends here.
std::optional<int> parseCommandLine(QStringList args, CommandLine& line)
{
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // The condition tests whether there is an exit code, not whether it is nonzero, so the 0
        // from help also ends the program. takeOption removes the option's value from args itself,
        // which leaves the next option in front.
        if (const std::optional<int> exitCode = takeOption(a, args, line))
            return exitCode;
    }
    // Checked after the loop so that options may come in any order and --help works without --db.
    if (line.db.isEmpty())
        return usage();
    return std::nullopt;
}

// Must hold before runFolderCommand is called, which reads rest[0] and rest[1] unchecked and takes
// any word but "import" as export.
bool isFolderCommand(const QStringList& rest)
{
    return rest.size() == 2 && (rest[0] == "import" || rest[0] == "export");
}

// "import FOLDER" or "export FOLDER" over the open store.
int runFolderCommand(ItemStore& store, const QStringList& rest)
{
    QString error;
    const int n = rest[0] == "import" ? ItemFolder::Import(store, rest[1], &error)
                                      : ItemFolder::Export(store, rest[1], &error);
    // A negative count means failure with the text in error; 0 is a success with nothing to move.
    if (n < 0) {
        std::fprintf(stderr, "mapserver: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s %d items\n", rest[0] == "import" ? "imported" : "exported", n);
    return 0;
}

// Opens the server on the database and listens; serves until the program ends.
int serve(QCoreApplication& app, const CommandLine& line)
{
    QHostAddress address;
    quint16 port = 0;
    // The address is parsed here and not with the other options, so import and export run without
    // looking at --listen.
    if (!parseListen(line.listen, &address, &port)) {
        std::fprintf(stderr, "mapserver: --listen takes ADDR:PORT, not %s\n", qPrintable(line.listen));
        return 2;
    }
    // Raised before the server starts, so that the higher limit already holds when clients
    // connect.
    AcceptedSockets::RaiseDescriptorLimit();
    MapServer server(line.db, line.options, int(line.threads), line.limits);
    QString error;
    if (!server.Open(&error)) {
        std::fprintf(stderr, "mapserver: cannot open %s: %s\n", qPrintable(line.db), qPrintable(error));
        return 1;
    }
    if (!server.Listen(address, port)) {
        std::fprintf(stderr, "mapserver: cannot listen on %s: %s\n", qPrintable(line.listen),
                     qPrintable(server.ErrorString()));
        return 1;
    }
    // The port line lets a starter that asked for port 0 find the server.
    std::printf("listening on %s:%u\n", qPrintable(address.toString()), unsigned(server.Port()));
    // Output to a pipe is buffered, and the event loop below may run for a long time, so without
    // the flush a starter could wait for the port line in vain.
    std::fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CommandLine line;
    // arguments() needs the application object made above; mid(1) drops the program's own name.
    if (const std::optional<int> exitCode = parseCommandLine(app.arguments().mid(1), line))
        return *exitCode;
    // Opened for every mode, so a database that cannot be opened ends the program before the
    // remaining words are looked at. When serving, this store stays open until main returns, while
    // the MapServer gets the path.
    ItemStore store;
    QString error;
    if (!store.Open(line.db, &error)) {
        std::fprintf(stderr, "mapserver: cannot open %s: %s\n", qPrintable(line.db), qPrintable(error));
        return 1;
    }
    if (isFolderCommand(line.rest))
        return runFolderCommand(store, line.rest);
    // Words are left over that form no folder command, such as "import" without a folder.
    if (!line.rest.isEmpty())
        return usage();
    return serve(app, line);
}
