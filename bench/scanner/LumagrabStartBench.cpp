// lumagrab on a private X server, from its start to its shown window and
// for one page change (Page Down, then Page Up), with two SANE
// configurations: SANE's "test" backend alone, and the system's own
// dll.conf (every backend a workstation installs) with the test backend
// added. The goal: the system's configuration within 1.5 times the test
// backend's time.
#include <benchmark/benchmark.h>

#include <PrivateXServer.h>
#include <XSession.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace {

// X11 keysyms, not key codes.
constexpr quint32 kPageDown = 0xff56;
constexpr quint32 kPageUp = 0xff55;
// The page number in the title is the benchmarks' only sign that a page is up, so this text must
// match lumagrab's title exactly.
const QString kTitle = QStringLiteral("Referral letter - Page %1 of 2 - lumagrab");

// A missing or unreadable file counts as empty, so a machine without a system SANE configuration
// still gets a dll.conf with the test backend.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The X server, the document and the two SANE configurations of the run.
struct Workstation
{
    // Members are destroyed in reverse order, so the session goes before the server it is
    // connected to.
    PrivateXServer server;
    std::unique_ptr<XSession> x;
    QTemporaryDir dir;
    QString document;

    Workstation()
    {
        // Leaves x null, which ready() reports to the benchmarks as false.
        if (!server.running() || !dir.isValid())
            return;
        x = std::make_unique<XSession>(server.display());
        QDir(dir.path()).mkpath(QStringLiteral("runtime"));
        // A runtime directory must be open to its owner alone; Qt complains about wider
        // permissions.
        QFile(dir.filePath(QStringLiteral("runtime"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        document = dir.filePath(QStringLiteral("letter.csd"));
        // lumagrab opens a copy, which keeps the test data out of its reach. A failed copy shows
        // up in ready(), which looks for the file.
        QFile::copy(QStringLiteral(BP_TEST_DATA "/scanner/two-pages.csd"), document);
        // SANE's test backend alone.
        QDir(dir.path()).mkpath(QStringLiteral("test-only"));
        writeFile(dir.filePath(QStringLiteral("test-only/dll.conf")), "test\n");
        writeFile(dir.filePath(QStringLiteral("test-only/test.conf")), "number_of_devices 2\n");
        // The system's backends and the test backend; their own
        // configuration files come from /etc/sane.d (the ':' at the end of
        // SANE_CONFIG_DIR keeps the standard folder in the search).
        QDir(dir.path()).mkpath(QStringLiteral("system"));
        // Each file from dll.d is joined with a newline in front. Otherwise a file lacking a final
        // newline would run its last backend name into the next, as "net" and "test" into
        // "nettest".
        QByteArray backends = readFile(QStringLiteral("/etc/sane.d/dll.conf"));
        for (const QString& name : QDir(QStringLiteral("/etc/sane.d/dll.d")).entryList(QDir::Files))
            backends += '\n' + readFile(QStringLiteral("/etc/sane.d/dll.d/") + name);
        writeFile(dir.filePath(QStringLiteral("system/dll.conf")), backends + "\ntest\n");
        writeFile(dir.filePath(QStringLiteral("system/test.conf")), "number_of_devices 2\n");
    }

    bool ready() const { return x && x->connected() && QFile::exists(document); }

    QString configuration(bool system) const
    {
        // The test-only path has no ':' at its end, so the standard folder stays out of that
        // search and its backends are not loaded.
        return system ? dir.filePath(QStringLiteral("system")) + QLatin1Char(':') : dir.filePath(QStringLiteral("test-only"));
    }
};

Workstation& TheWorkstation()
{
    static Workstation workstation;
    return workstation;
}

// One lumagrab process with the chosen SANE configuration. Destroying the object ends the process,
// so the next run cannot mistake a leftover window with the same title for its own. The
// Workstation has to outlive it.
class Lumagrab
{
public:
    Lumagrab(Workstation& w, bool system) : m_w(w)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(w.server.display()));
        // Replaces any inherited platform setting, since the window must appear on the private X
        // server to be found.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), w.dir.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("BRINDLEPAX_REGISTRY"), w.dir.filePath(QStringLiteral("registry.ini")));
        env.insert(QStringLiteral("SANE_CONFIG_DIR"), w.configuration(system));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(w.dir.path());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~Lumagrab()
    {
        // Asks politely first and allows 30 seconds before the kill. If the process has already
        // ended, waitForFinished returns false and the kill has nothing left to do.
        m_process.terminate();
        if (!m_process.waitForFinished(30000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    void start() { m_process.start(QStringLiteral(BP_LUMAGRAB_PATH), {m_w.document}); }

    // The shown window with this page in its title; none after a minute.
    std::optional<XSession::Window> waitForPage(int page)
    {
        const QString title = kTitle.arg(page);
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            if (const std::optional<XSession::Window> window = m_w.x->WindowTitled(title))
                return window;
            // The polling pause limits the precision: a window can be noticed half a millisecond
            // or a little more after it appears.
            QThread::usleep(500);
        }
        return std::nullopt;
    }

private:
    Workstation& m_w;
    QProcess m_process;
};

void BM_StartToWindow(benchmark::State& state)
{
    Workstation& w = TheWorkstation();
    if (!w.ready()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    for (auto _ : state) {
        // Set up before the clock starts and torn down after the time is recorded, so neither the
        // environment nor the shutdown counts.
        Lumagrab lumagrab(w, state.range(0) != 0);
        QElapsedTimer clock;
        clock.start();
        lumagrab.start();
        if (!lumagrab.waitForPage(1)) {
            state.SkipWithError("lumagrab showed no window");
            return;
        }
        // Manual time is given in seconds: 250,000,000 ns becomes 0.25.
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
// Argument 0 is the test backend alone, 1 the system's backends with it. The iteration count is
// fixed because each one starts a whole process.
BENCHMARK(BM_StartToWindow)->ArgName("system_backends")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PageChange(benchmark::State& state)
{
    Workstation& w = TheWorkstation();
    if (!w.ready()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    // One process serves all the page changes, and page 1 is up before the first clock starts, so
    // startup is not counted.
    Lumagrab lumagrab(w, state.range(0) != 0);
    lumagrab.start();
    const std::optional<XSession::Window> frame = lumagrab.waitForPage(1);
    if (!frame) {
        state.SkipWithError("lumagrab showed no window");
        return;
    }
    int page = 1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Switches between 1 and 2: from page 1 it sends Page Down, from page 2 Page Up. The
        // awaited title thus always differs from the one showing; otherwise waitForPage would
        // return at once.
        page = 3 - page;
        w.x->PressKey(frame->id, page == 2 ? kPageDown : kPageUp);
        if (!lumagrab.waitForPage(page)) {
            state.SkipWithError("the page did not change");
            return;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_PageChange)->ArgName("system_backends")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // The benchmark process has no window of its own, so it needs no display and no QApplication.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
