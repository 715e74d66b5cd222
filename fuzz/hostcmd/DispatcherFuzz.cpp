// Feeds arbitrary host bytes, full of command blocks, in arbitrary pieces to
// a session document with the command dispatcher installed. Checks that the
// pending input never grows past what was fed and that the cursor stays in
// the screen.
#include "HostCommandFakes.h"

#include <MessageBox.h>

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TemporarySettings* settings = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("brindlepax.*=false"));
        MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
        return new TemporarySettings;
    }();
    static_cast<void>(settings);
    if (size < 1)
        return 0;
    HostCommandSession session(data[0] & 7);
    // Every eighth input gets no connection, so the unconnected gates run too.
    if ((data[0] & 0x38) == 0x38)
        session.doc.setConnection(nullptr);
    const std::size_t piece = 1 + (data[0] >> 6) * 53;
    std::size_t fed = 0;
    for (std::size_t at = 1; at < size; at += piece) {
        const std::size_t n = std::min(piece, size - at);
        session.feed(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(n)));
        fed += n;
        const ScreenModel& s = session.doc.screen;
        Check(s.cursorRow >= 0 && s.cursorRow < s.screenRows);
        Check(s.cursorCol >= 0 && s.cursorCol < s.screenCols);
        Check(std::size_t(session.doc.pendingInput.size()) <= fed + 8);
    }
    session.doc.ProcessHostData();
    return 0;
}
