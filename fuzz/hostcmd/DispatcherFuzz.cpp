// Feeds arbitrary host bytes, full of command blocks, in arbitrary pieces to
// a session document with the command dispatcher, its handlers and a
// terminal view installed. Checks that the pending input never grows past
// what was fed (plus what a stored screen inserts) and that the cursor stays
// in the screen. Programs the handlers start are pointed at a name that
// does not exist, and the points dialog is answered at once.
#include "HostCommandSetFixture.h"

#include <HostPrograms.h>
#include <StationCommands.h>

#include <QApplication>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

#include <unistd.h>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void NoPrograms(IniFile& ini)
{
    for (const char* key : {"Shell Open", "Shell Print", "EIS Installer", "Touch Calibration",
                            "Touch Calibration 2", "Chart Viewer"})
        ini.writeString("Site Programs", key, "/nonexistent/program");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QApplication* app = [] {
        static int argc = 1;
        static char name[] = "hostcmd_fuzz";
        static char* argv[] = {name, nullptr};
        // Chromium (the web panes' engine) refuses to run as root inside its
        // own sandbox.
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
        auto* a = new QApplication(argc, argv);
        QLoggingCategory::setFilterRules(QStringLiteral("brindlepax.*=false\nqt.*=false"));
        return a;
    }();
    static_cast<void>(app);
    if (size < 1)
        return 0;
    HandlerSession s(data[0] & 7);
    NoPrograms(s.settings.ini());
    FakePointsDialog points(s.session.log);
    s.session.dispatcher.setPointsDialog(&points);
    // Every eighth input gets no connection, so the unconnected gates run too.
    if ((data[0] & 0x38) == 0x38)
        s.doc().setConnection(nullptr);
    const std::size_t piece = 1 + (data[0] >> 6) * 53;
    std::size_t fed = 0;
    for (std::size_t at = 1; at < size; at += piece) {
        const std::size_t n = std::min(piece, size - at);
        s.session.feed(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(n)));
        fed += n;
        const ScreenModel& screen = s.doc().screen;
        Check(screen.cursorRow >= 0 && screen.cursorRow < screen.screenRows);
        Check(screen.cursorCol >= 0 && screen.cursorCol < screen.screenCols);
        Check(std::size_t(s.doc().pendingInput.size()) <= fed + 8 + StationCommands::RecordUsedBytes);
    }
    s.doc().ProcessHostData();
    return 0;
}
