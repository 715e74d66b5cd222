/*
 * Builds the benchmark input in memory, so that painting and formatting stay out of the timed
 * loops once a stream exists. Each stream is kept in a function's static and handed out by
 * reference. The two busy streams depend on each other: the Wyse one is painted up to a byte
 * target and records how many screens that took, and the VT102 one repeats that number from the
 * same random seed. When curses or the terminal description fails, the message goes to stderr and
 * the list comes back empty, which callers must check.
 */
#include "BenchStreams.h"

#include "CursesPainter.h"
#include "TrimmedWy50.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace BenchStreams {

namespace {

// A minimum: painting stops after the screen that reaches it, so the stream usually ends slightly
// above.
constexpr qsizetype BusyStreamBytes = 6 * 1024 * 1024;
constexpr unsigned BusySeed = 4096;
constexpr int ChangesPerScreen = 200;
constexpr int ScreenLines = 24;
constexpr int ScrolledLines = 10000;

QList<QByteArray> CutIntoReads(const QByteArray& stream)
{
    // mid() stops at the end of the stream, so the last piece may be short: 10,000 bytes give
    // 4096, 4096 and 1808.
    QList<QByteArray> reads;
    for (qsizetype at = 0; at < stream.size(); at += ReadSize)
        reads.append(stream.mid(at, ReadSize));
    return reads;
}

// screens < 0: paint until the stream holds BusyStreamBytes and report the
// count there; otherwise paint exactly that many.
QByteArray PaintBusyScreens(const std::string& terminfoDir, const char* termName, int& screens)
{
    CursesPainter painter(terminfoDir, termName);
    // Returns with screens untouched, so a count of -1 stays -1 and tells BusyScreensVt that there
    // is nothing to match.
    if (!painter.ok()) {
        std::fprintf(stderr, "no curses screen for %s in %s\n", termName, terminfoDir.c_str());
        return {};
    }
    std::mt19937 random(BusySeed);
    QByteArray stream;
    int painted = 0;
    while (screens < 0 ? stream.size() < BusyStreamBytes : painted < screens) {
        painter.paintBusyScreen(random, ChangesPerScreen);
        const std::string bytes = painter.takeOutput();
        stream.append(bytes.data(), qsizetype(bytes.size()));
        ++painted;
    }
    screens = painted;
    return stream;
}

int& BusyScreenCount()
{
    // -1 until the Wyse stream is painted; PaintBusyScreens writes the count through this
    // reference.
    static int count = -1;
    return count;
}

std::string Vt102TerminfoDir()
{
    for (const char* dir : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"})
        if (QFileInfo::exists(QString::fromLatin1(dir) + "/v/vt102"))
            return dir;
    return "/usr/share/terminfo";
}

} // namespace

const QList<QByteArray>& BusyScreensWyse()
{
    static const QList<QByteArray> reads = [] {
        // Deleted when the lambda returns, so the painting has to finish inside it; only the
        // painted bytes are kept.
        QTemporaryDir dir;
        TrimmedWy50 wy50;
        const QString error = wy50.compile(dir.path());
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return QList<QByteArray>();
        }
        return CutIntoReads(PaintBusyScreens(wy50.terminfoDir().toStdString(),
                                             TrimmedWy50::TermName, BusyScreenCount()));
    }();
    return reads;
}

const QList<QByteArray>& BusyScreensVt()
{
    static const QList<QByteArray> reads = [] {
        BusyScreensWyse(); // fixes the number of screens
        // A copy, because PaintBusyScreens writes to its argument.
        int screens = BusyScreenCount();
        if (screens < 0)
            return QList<QByteArray>();
        return CutIntoReads(PaintBusyScreens(Vt102TerminfoDir(), "vt102", screens));
    }();
    return reads;
}

const QByteArray& PlainTextRead()
{
    static const QByteArray read = [] {
        const QByteArray line = QByteArray(79, 'x') + "\r\n";
        QByteArray r;
        // Whole lines only: 50 lines of 81 bytes make 4050, and a 51st would pass 4096.
        while (r.size() + line.size() <= ReadSize)
            r += line;
        return r;
    }();
    return read;
}

const QList<QByteArray>& ScrollHeavy()
{
    static const QList<QByteArray> reads = [] {
        QByteArray stream;
        for (int n = 0; n < ScreenLines + ScrolledLines; ++n) {
            QByteArray line = QByteArray::number(n).rightJustified(6, '0') + " census ward "
                + QByteArray::number(n % 40) + " bed " + QByteArray::number(n % 12);
            line = line.leftJustified(79, '.');
            stream += line + "\r\n";
        }
        return CutIntoReads(stream);
    }();
    return reads;
}

qsizetype TotalSize(const QList<QByteArray>& reads)
{
    qsizetype total = 0;
    for (const QByteArray& r : reads)
        total += r.size();
    return total;
}

} // namespace BenchStreams
