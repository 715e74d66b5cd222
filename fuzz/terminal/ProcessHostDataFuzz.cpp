// Feeds arbitrary host bytes, in arbitrary pieces, to the session document
// and aborts when the screen or the cursor leaves its bounds.
#include <HalvaneDoc.h>
#include <HostCommandHandler.h>

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

namespace {

// Stands in for the command dispatcher: a block runs to the next CR (and
// waits for it), a private byte takes one byte.
class BlockHandler : public HostCommandHandler
{
public:
    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override
    {
        if (lead != 0xEB) {
            doc.pendingInput.remove(0, 1);
            return Continue;
        }
        const qsizetype end = doc.pendingInput.indexOf('\r');
        if (end < 0)
            return Continue;
        doc.pendingInput.remove(0, end + 1);
        return (end & 1) ? EndPass : Continue;
    }
    void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}
};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckBounds(const CHalvaneDoc& doc)
{
    const ScreenModel& s = doc.screen;
    Check(s.screenRows >= 1 && s.screenRows <= ScreenModel::MaxRows);
    Check(s.screenCols >= 1 && s.screenCols <= ScreenModel::MaxCols);
    Check(s.regionTopRow >= 0 && s.regionTopRow <= s.regionBottomRow);
    Check(s.regionBottomRow < s.screenRows);
    Check(s.cursorRow >= 0 && s.cursorRow <= s.regionBottomRow);
    Check(s.cursorCol >= 0 && s.cursorCol < s.screenCols);
    Check(s.savedCursorRow >= 0 && s.savedCursorRow < ScreenModel::MaxRows);
    Check(s.savedCursorCol >= 0 && s.savedCursorCol < ScreenModel::MaxCols);
    Check(doc.hostData.processNesting == 1);
    for (int i = 0; i < ScreenModel::CellCount; ++i) {
        Check(s.screenChanged[i] <= 1);
        const CellFormat& f = s.formats[i];
        Check((f.format & 0xF) <= 3);
        Check(ScreenModel::inGrid(f.originCol, f.originRow));
        Check(ScreenModel::inGrid(f.zoneCol, f.zoneRow));
    }
    Check(s.highlight.isEmpty() || s.highlight.bottom <= ScreenModel::MaxRows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("brindlepax.terminal=false"));
        return true;
    }();
    static_cast<void>(quiet);
    if (size < 1)
        return 0;
    // The first byte chooses the station function, 25th-line mode and the
    // piece size; the rest is the host stream.
    const std::uint8_t setup = data[0];
    CHalvaneDoc doc(setup & 7);
    doc.screen.statusLineMode = (setup >> 3) & 1;
    doc.ResetScreen(-1, (setup & 0x10) ? 132 : -1);
    BlockHandler handler;
    doc.setHostCommandHandler(&handler);
    const std::size_t piece = 1 + (setup >> 5) * 37;
    for (std::size_t at = 1; at < size; at += piece) {
        const std::size_t n = std::min(piece, size - at);
        doc.ProcessHostData(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(n)));
        CheckBounds(doc);
    }
    doc.ProcessHostData();
    CheckBounds(doc);
    return 0;
}
