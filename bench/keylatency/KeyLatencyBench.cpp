// Typing under a flooding host. The client's application object starts as
// main() starts it, offscreen, against the demo host; a driver posts 200 keys
// to the terminal view while the host is quiet and 200 while it floods the
// screen with cursor addressing and text. Each key is timed from the moment
// its event is queued to the moment its byte reaches the host (both on the
// monotonic clock); the median and 99th percentile of each phase are reported.
#include "AnsweringDialogs.h"
#include "DemoHost.h"
#include "ScreenText.h"

#include <CommOptsDlg.h>
#include <HalvaneApp.h>
#include <HalvaneView.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <SessionWindow.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr int KeysPerPhase = 200;
constexpr int KeyIntervalMs = 10;

qint64 MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Figures
{
    double medianMs = 0;
    double p99Ms = 0;
};

Figures Percentiles(QVector<qint64> latencies)
{
    std::sort(latencies.begin(), latencies.end());
    if (latencies.isEmpty())
        return {};
    const auto at = [&](double q) { return latencies[qsizetype(q * double(latencies.size() - 1))] / 1e6; };
    return {at(0.5), at(0.99)};
}

class Run
{
public:
    bool Start()
    {
        IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
        CCommOptsDlg profile(ini);
        profile.NewProfile();
        profile.profileName = "Demo";
        profile.host = "127.0.0.2";
        profile.autoLogin = true;
        profile.loginName = "demo";
        profile.password = "demo";
        if (!profile.SaveProfile())
            return false;
        ini.writeInt("Options Section", "Use Login Dialog", 0);
        ini.writeInt("Options Section", "ShowSplash", 0);
        host = std::make_unique<DemoHost>(
            "send \"\\xdd\\e*READY\"\nwatch 4000\nflood 6000\nwatch 15000\n",
            QStringList{QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--password"), QStringLiteral("demo"),
             QStringLiteral("--arrival-times"), times(), QStringLiteral("--timeout"), QStringLiteral("30")});
        if (!host->started())
            return false;
        qputenv("BRINDLEPAX_RLOGINPORT", QByteArray::number(host->port()));
        app = std::make_unique<CHalvaneApp>(&dialogs);
        return app->InitInstance({QStringLiteral("-x"), QStringLiteral("Demo")}, startIn.path())
               && QTest::qWaitFor([&] { return ScreenText(app->mainWindow()->document()).contains("READY"); },
                                  15000);
    }

    // Queues the keys one by one; their queue times in order. The keys are
    // delivered by an event loop that waits for its next event, as the
    // application's own loop does (QTest::qWaitFor sleeps 10 ms between its
    // passes, which would delay every key by up to that much); the loop runs
    // one typing interval past the last key so that it is delivered too.
    void Type(QVector<qint64>& queued)
    {
        CHalvaneView& view = app->mainWindow()->view();
        QEventLoop typing;
        QTimer typist;
        typist.setTimerType(Qt::PreciseTimer);
        int typed = 0;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            const char letter = char('a' + typed % 26);
            queued.append(MonotonicNs());
            QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + typed % 26,
                                                             Qt::NoModifier, QString(QLatin1Char(letter))));
            if (++typed == KeysPerPhase) {
                typist.stop();
                QTimer::singleShot(KeyIntervalMs, Qt::PreciseTimer, &typing, &QEventLoop::quit);
            }
        });
        typist.start(KeyIntervalMs);
        typing.exec();
    }

    bool WaitForFlood()
    {
        return QTest::qWaitFor([&] { return ScreenText(app->mainWindow()->document()).contains("flood"); }, 15000);
    }

    // The arrival times the host noted, in order (keys still on their way
    // when the flood ends arrive in the last watch).
    QVector<qint64> Arrivals()
    {
        (void)QTest::qWaitFor([&] {
            QFile file(times());
            return file.open(QIODevice::ReadOnly) && file.readAll().count("# watch") == 2;
        }, 20000);
        QVector<qint64> arrivals;
        QFile file(times());
        if (!file.open(QIODevice::ReadOnly))
            return arrivals;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty() && !line.startsWith('#'))
                arrivals.append(line.split(' ').value(1).toLongLong());
        return arrivals;
    }

    void Stop()
    {
        if (app)
            app->ExitInstance(0);
        app.reset();
        host.reset();
    }

    QString times() const { return startIn.filePath(QStringLiteral("arrivals.txt")); }

    QTemporaryDir startIn;
    AnsweringDialogs dialogs;
    std::unique_ptr<DemoHost> host;
    std::unique_ptr<CHalvaneApp> app;
};

void BM_KeyLatencyQuietAndFlooding(benchmark::State& state)
{
    for (auto _ : state) {
        Run run;
        if (!run.Start()) {
            state.SkipWithError("the client did not reach the demo host's screen");
            return;
        }
        QVector<qint64> queued;
        run.Type(queued);
        if (!run.WaitForFlood()) {
            state.SkipWithError("the flood did not reach the screen");
            run.Stop();
            return;
        }
        run.Type(queued);
        const QVector<qint64> arrivals = run.Arrivals();
        run.Stop();
        if (arrivals.size() != queued.size()) {
            qWarning("keys queued %d, bytes received %d", int(queued.size()), int(arrivals.size()));
            state.SkipWithError("the host did not receive every key once");
            return;
        }
        QVector<qint64> quiet;
        QVector<qint64> flooding;
        for (int i = 0; i < queued.size(); ++i)
            (i < KeysPerPhase ? quiet : flooding).append(arrivals[i] - queued[i]);
        const Figures q = Percentiles(quiet);
        const Figures f = Percentiles(flooding);
        state.counters["quiet_median_ms"] = q.medianMs;
        state.counters["quiet_p99_ms"] = q.p99Ms;
        state.counters["flood_median_ms"] = f.medianMs;
        state.counters["flood_p99_ms"] = f.p99Ms;
    }
}
BENCHMARK(BM_KeyLatencyQuietAndFlooding)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
