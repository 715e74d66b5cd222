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

namespace {

constexpr char kUsage[] =
    "usage: mapserver --db FILE [--listen ADDR:PORT] [--protocol 7|6|2]"
    " [--editors ADDR[/BITS],...] [--threads N]\n"
    "                 [--max-queued BYTES] [--idle-timeout SECONDS] [--per-address N]\n"
    "       mapserver --db FILE import FOLDER\n"
    "       mapserver --db FILE export FOLDER\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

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
    if (ok && *out >= min && *out <= max)
        return true;
    std::fprintf(stderr, "mapserver: %s takes %lld to %lld\n", qPrintable(option), min, max);
    return false;
}

bool parseListen(const QString& text, QHostAddress* address, quint16* port)
{
    const qsizetype colon = text.lastIndexOf(':');
    if (colon < 0)
        return false;
    bool ok = false;
    const uint p = text.mid(colon + 1).toUInt(&ok);
    QString host = text.left(colon);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    *address = QHostAddress(host);
    *port = quint16(p);
    return ok && p <= 65535 && !address->isNull();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString db, listen = QStringLiteral("0.0.0.0:2004");
    RequestHandler::Options options;
    qint64 threads = qBound(1, QThread::idealThreadCount(), 8);
    ServingLimits limits;
    QStringList rest;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        const bool hasValue = !args.isEmpty();
        if (a == "--db" && hasValue) {
            db = args.takeFirst();
        } else if (a == "--listen" && hasValue) {
            listen = args.takeFirst();
        } else if (a == "--protocol" && hasValue) {
            options.protocolVersion = args.takeFirst().toInt();
            if (options.protocolVersion != 7 && options.protocolVersion != 6 &&
                options.protocolVersion != 2) {
                std::fprintf(stderr, "mapserver: --protocol takes 7, 6 or 2\n");
                return 2;
            }
        } else if (a == "--editors" && hasValue) {
            for (const QString& e : args.takeFirst().split(',', Qt::SkipEmptyParts)) {
                QPair<QHostAddress, int> subnet;
                if (!RequestHandler::ParseSubnet(e.trimmed(), &subnet)) {
                    std::fprintf(stderr, "mapserver: not an address: %s\n", qPrintable(e));
                    return 2;
                }
                options.editors.append(subnet);
            }
        } else if (a == "--threads" && hasValue) {
            if (!parseCount(a, args.takeFirst(), 1, 64, &threads))
                return 2;
        } else if (a == "--max-queued" && hasValue) {
            if (!parseCount(a, args.takeFirst(), 1024, qint64(1) << 32, &limits.maxQueuedBytes))
                return 2;
        } else if (a == "--idle-timeout" && hasValue) {
            qint64 seconds = 0;
            if (!parseCount(a, args.takeFirst(), 1, 86400, &seconds))
                return 2;
            limits.idleSeconds = int(seconds);
        } else if (a == "--per-address" && hasValue) {
            qint64 count = 0;
            if (!parseCount(a, args.takeFirst(), 1, 100000, &count))
                return 2;
            limits.perAddress = int(count);
        } else if (a == "--help" || a == "-h") {
            return help();
        } else if (a.startsWith("--")) {
            return usage();
        } else {
            rest.append(a);
        }
    }
    if (db.isEmpty())
        return usage();
    ItemStore store;
    QString error;
    if (!store.Open(db, &error)) {
        std::fprintf(stderr, "mapserver: cannot open %s: %s\n", qPrintable(db), qPrintable(error));
        return 1;
    }
    if (rest.size() == 2 && (rest[0] == "import" || rest[0] == "export")) {
        const int n = rest[0] == "import" ? ItemFolder::Import(store, rest[1], &error)
                                          : ItemFolder::Export(store, rest[1], &error);
        if (n < 0) {
            std::fprintf(stderr, "mapserver: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s %d items\n", rest[0] == "import" ? "imported" : "exported", n);
        return 0;
    }
    if (!rest.isEmpty())
        return usage();
    QHostAddress address;
    quint16 port = 0;
    if (!parseListen(listen, &address, &port)) {
        std::fprintf(stderr, "mapserver: --listen takes ADDR:PORT, not %s\n", qPrintable(listen));
        return 2;
    }
    AcceptedSockets::RaiseDescriptorLimit();
    MapServer server(db, options, int(threads), limits);
    if (!server.Open(&error)) {
        std::fprintf(stderr, "mapserver: cannot open %s: %s\n", qPrintable(db), qPrintable(error));
        return 1;
    }
    if (!server.Listen(address, port)) {
        std::fprintf(stderr, "mapserver: cannot listen on %s: %s\n", qPrintable(listen),
                     qPrintable(server.ErrorString()));
        return 1;
    }
    // The port line lets a starter that asked for port 0 find the server.
    std::printf("listening on %s:%u\n", qPrintable(address.toString()), unsigned(server.Port()));
    std::fflush(stdout);
    return app.exec();
}
