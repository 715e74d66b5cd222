// kxBioValidate: the local biometric validation server of the workstation.
// It listens on 127.0.0.1 at the port "BioSrvPort" of the halvane.ini in its
// start-in folder (default 7021), takes one request per connection and
// answers MATCH1 requests by asking fprintd to verify the employee's
// finger. halvanex starts it as "kxBioValidate HIDE" when nothing listens.
//
//   kxBioValidate [HIDE] [--port N] [--users FILE]
//
// FILE (default: biometric-users in the system configuration folder) maps
// employee numbers to the accounts whose fingers fprintd has enrolled, one
// "EMPNO ACCOUNT" per line; an employee without a line is checked as the
// account that runs this program.
#include "BioRequest.h"
#include "FprintVerifier.h"

#include <Folders.h>
#include <IniFile.h>

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int DefaultPort = 7021;
constexpr int RequestWaitMs = 5000;
constexpr int VerifyTimeoutMs = 30000;
constexpr qsizetype MaxRequest = 4096;

QMap<QByteArray, QString> ReadUsers(const QString& path)
{
    QMap<QByteArray, QString> users;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return users;
    while (!file.atEnd()) {
        const QList<QByteArray> words = file.readLine().simplified().split(' ');
        if (words.size() == 2 && !words[0].startsWith('#'))
            users.insert(words[0], QString::fromLocal8Bit(words[1]));
    }
    return users;
}

QByteArray Answer(const QByteArray& text, const QMap<QByteArray, QString>& users)
{
    const BioRequest request = BioRequest::Parse(text);
    if (request.command != "MATCH1")
        return UnknownCommandReply();
    FprintVerifier verifier;
    QByteArray detail;
    const VerifyResult result =
        verifier.Verify(users.value(request.fields.value("EMPNO")), VerifyTimeoutMs, &detail);
    if (!detail.isEmpty())
        std::fprintf(stderr, "kxBioValidate: %s\n", detail.constData());
    return BioReply(result, detail);
}

void Serve(QTcpSocket* socket, const QMap<QByteArray, QString>& users)
{
    QPointer<QTcpSocket> guard(socket);
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    auto answer = [guard, users] {
        if (!guard || guard->property("answered").toBool())
            return;
        guard->setProperty("answered", true);
        const QByteArray text = guard->property("request").toByteArray();
        const QByteArray reply = Answer(text, users);
        if (guard) {
            guard->write(reply);
            guard->disconnectFromHost();
        }
    };
    QObject::connect(idle, &QTimer::timeout, socket, answer);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, idle, answer] {
        QByteArray text = socket->property("request").toByteArray() + socket->readAll();
        text.truncate(MaxRequest);
        socket->setProperty("request", text);
        if (BioRequest::IsComplete(text))
            answer();
        else
            idle->start(RequestWaitMs);
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    idle->start(RequestWaitMs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    args.removeAll(QStringLiteral("HIDE"));
    int port = IniFile(QStringLiteral("halvane.ini")).readInt("Options Section", "BioSrvPort", DefaultPort);
    QString usersFile = Folders::systemConfig() + QStringLiteral("/biometric-users");
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--port"))
            port = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--users"))
            usersFile = args[i + 1];
        else {
            std::fprintf(stderr, "usage: kxBioValidate [HIDE] [--port N] [--users FILE]\n");
            return 2;
        }
    }
    const QMap<QByteArray, QString> users = ReadUsers(usersFile);
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, quint16(port))) {
        std::fprintf(stderr, "kxBioValidate: cannot listen on 127.0.0.1 port %d: %s\n", port,
                     qPrintable(server.errorString()));
        return 1;
    }
    std::printf("%d\n", int(server.serverPort()));
    std::fflush(stdout);
    QObject::connect(&server, &QTcpServer::newConnection, [&server, &users] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            Serve(socket, users);
    });
    return app.exec();
}
