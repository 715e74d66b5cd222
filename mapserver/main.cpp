// mapserver: the map server on SQLite.
//   mapserver --db FILE [--listen ADDR:PORT] [--protocol 7|6|2] [--editors LIST] [--threads N]
//   mapserver --db FILE import FOLDER
//   mapserver --db FILE export FOLDER
#include "ItemFolder.h"
#include "ItemStore.h"
#include "MapServer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QStringList>
#include <QThread>
#include <cstdio>

namespace {

int usage(std::FILE* out = stderr)
{
    std::fprintf(out,
                 "usage: mapserver --db FILE [--listen ADDR:PORT] [--protocol 7|6|2]"
                 " [--editors ADDR[/BITS],...] [--threads N]\n"
                 "       mapserver --db FILE import FOLDER\n"
                 "       mapserver --db FILE export FOLDER\n");
    return out == stderr ? 2 : 0;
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
    int threads = qBound(1, QThread::idealThreadCount(), 8);
    QStringList rest;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        const bool hasValue = !args.isEmpty();
        if (a == "--help")
            return usage(stdout);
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
            threads = args.takeFirst().toInt();
            if (threads < 1 || threads > 64) {
                std::fprintf(stderr, "mapserver: --threads takes 1 to 64\n");
                return 2;
            }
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
    MapServer server(db, options, threads);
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
