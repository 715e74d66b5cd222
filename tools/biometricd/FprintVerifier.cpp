/*
 * Runs one fingerprint verification over D-Bus and turns its course into a VerifyResult. The calls
 * go in a fixed order: find the default reader, claim it, subscribe to its status, start, wait,
 * stop, release. The wait is a nested event loop, so other events of the program are handled while
 * Verify has not yet returned.
 */
#include "FprintVerifier.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QEventLoop>
#include <QTimer>

namespace {

const QString Service = QStringLiteral("net.reactivated.Fprint");
const QString DeviceInterface = QStringLiteral("net.reactivated.Fprint.Device");

} // namespace

// Receives the device's VerifyStatus signal.
class VerifyStatusSink : public QObject
{
    Q_OBJECT
public:
    QString result;
    bool done = false;
public slots:
    void OnVerifyStatus(const QString& status, bool finished)
    {
        // Statuses that do not finish the check are stored too, so result alone does not tell that
        // it ended; done does.
        result = status;
        done = finished;
        if (finished)
            emit ended();
    }
signals:
    void ended();
};

VerifyResult FprintVerifier::Verify(const QString& user, int timeoutMs, QByteArray* detail)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusInterface manager(Service, QStringLiteral("/net/reactivated/Fprint/Manager"),
                           QStringLiteral("net.reactivated.Fprint.Manager"), bus);
    const QDBusReply<QDBusObjectPath> device = manager.call(QStringLiteral("GetDefaultDevice"));
    // A failed call of any kind lands here, so an unreachable service is also reported as
    // NoDevice.
    if (!device.isValid()) {
        *detail = device.error().message().toUtf8();
        return VerifyResult::NoDevice;
    }
    QDBusInterface reader(Service, device.value().path(), DeviceInterface, bus);
    const QDBusReply<void> claimed = reader.call(QStringLiteral("Claim"), user);
    if (!claimed.isValid()) {
        *detail = claimed.error().message().toUtf8();
        return VerifyResult::Failed;
    }
    VerifyStatusSink sink;
    // Subscribed before VerifyStart, so that a status sent right after the start is not missed.
    bus.connect(Service, device.value().path(), DeviceInterface, QStringLiteral("VerifyStatus"), &sink,
                SLOT(OnVerifyStatus(QString, bool)));
    VerifyResult result = VerifyResult::Failed;
    const QDBusReply<void> started = reader.call(QStringLiteral("VerifyStart"), QStringLiteral("any"));
    if (started.isValid()) {
        QEventLoop loop;
        connect(&sink, &VerifyStatusSink::ended, &loop, &QEventLoop::quit);
        // With the loop as context object, the timer's call is dropped if the loop is destroyed
        // before the time is up.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        reader.call(QStringLiteral("VerifyStop"));
        if (sink.result == QStringLiteral("verify-match"))
            result = VerifyResult::Match;
        else if (sink.result == QStringLiteral("verify-no-match"))
            result = VerifyResult::NoMatch;
        else
            *detail = sink.done ? sink.result.toUtf8() : QByteArray("timeout");
    } else {
        *detail = started.error().message().toUtf8();
    }
    // Reached whether or not the verification started, so a claimed reader is given back on both
    // paths.
    reader.call(QStringLiteral("Release"));
    return result;
}

#include "FprintVerifier.moc"
