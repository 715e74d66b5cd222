/*
 * Talks to SANE directly: lists devices, opens one with the wanted settings and delivers its pages
 * as QImages. A successful open must come before acquire, and opening again closes the earlier
 * device. A page goes from sane_start through readPage, which collects frames with readFrame and
 * turns samples into pixels, to the receiver, whose answer helps decide whether another sheet is
 * scanned. Settings are best effort: an option the device lacks or refuses is passed over, and the
 * image follows the parameters the device reports.
 */
#include "SaneSession.h"

#include <QByteArray>
#include <sane/saneopts.h>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>
#include <functional>

namespace {

// The descriptor belongs to the SANE backend and stays valid until the device is closed, so it is
// not freed here.
struct Option
{
    SANE_Int index;
    const SANE_Option_Descriptor* descriptor;
};

// Looks an option up by name. Setting one option can make others active or inactive, so the
// setters search again each time instead of keeping a result.
std::optional<Option> findOption(SANE_Handle handle, const char* name)
{
    // Option 0 holds the number of options, so the search starts at 1; a null descriptor marks the
    // end.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
        if (!d)
            return std::nullopt;
        if (d->name && qstrcmp(d->name, name) == 0) {
            // An option that is inactive or read-only counts as missing, which spares the callers
            // a check of their own.
            if (!SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap))
                return std::nullopt;
            return Option{i, d};
        }
    }
}

// Sets a string option to the first listed value that contains one of the
// wanted words, tried in order. False when the device has no such value.
bool setStringOption(SANE_Handle handle, const char* name, const QList<QByteArray>& wanted)
{
    const std::optional<Option> option = findOption(handle, name);
    if (!option || option->descriptor->type != SANE_TYPE_STRING
        || option->descriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return false;
    // The order of the words outranks the order of the device's list: for Lineart, then Binary, a
    // list of Binary, Gray, Lineart gives Lineart. The match is case-sensitive and may be any part
    // of the value.
    for (const QByteArray& word : wanted) {
        for (const SANE_String_Const* v = option->descriptor->constraint.string_list; *v; ++v) {
            if (QByteArray(*v).contains(word)) {
                QByteArray value(*v);
                // SANE takes a string buffer of the option's full size and may write back into it,
                // so the value is padded with zeros to that size, and by at least one for its end.
                value.resize(std::max<qsizetype>(value.size() + 1, option->descriptor->size), '\0');
                return sane_control_option(handle, option->index, SANE_ACTION_SET_VALUE,
                                           value.data(), nullptr) == SANE_STATUS_GOOD;
            }
        }
    }
    return false;
}

// Moves a value to one the device's constraint allows: clamped into a range, or the nearest entry
// of a list. Without either it passes unchanged.
double constrained(const SANE_Option_Descriptor* d, double value)
{
    const bool fixed = d->type == SANE_TYPE_FIXED;
    auto toDouble = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    if (d->constraint_type == SANE_CONSTRAINT_RANGE)
        return std::clamp(value, toDouble(d->constraint.range->min), toDouble(d->constraint.range->max));
    // Entry 0 of a SANE word list is its length and the values follow. From 75, 150, 300 a wish
    // for 200 takes 150, being 50 away and not 100; on a tie the earlier entry stays.
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0) {
        double best = toDouble(d->constraint.word_list[1]);
        for (SANE_Int i = 1; i <= d->constraint.word_list[0]; ++i) {
            const double v = toDouble(d->constraint.word_list[i]);
            if (std::abs(v - value) < std::abs(best - value))
                best = v;
        }
        return best;
    }
    return value;
}

bool setNumberOption(SANE_Handle handle, const char* name, double value)
{
    const std::optional<Option> option = findOption(handle, name);
    if (!option || (option->descriptor->type != SANE_TYPE_INT && option->descriptor->type != SANE_TYPE_FIXED))
        return false;
    const double v = constrained(option->descriptor, value);
    // A fixed-point word has 16 fractional bits, so 215.9 is stored as 14149222. Whole-number
    // options are rounded, since a plain cast would cut 2549.9 to 2549.
    SANE_Word word = option->descriptor->type == SANE_TYPE_FIXED ? SANE_FIX(v) : SANE_Word(std::lround(v));
    return sane_control_option(handle, option->index, SANE_ACTION_SET_VALUE, &word, nullptr)
           == SANE_STATUS_GOOD;
}

// A scan-area length in the option's unit.
double areaLength(SANE_Handle handle, const char* name, int twips, int resolution)
{
    const std::optional<Option> option = findOption(handle, name);
    // A Letter width of 12240 twips is 8.5 inches: 2550 pixels at 300 dots per inch, or 215.9
    // millimetres. A missing option gets millimetres too, and setNumberOption then passes it over.
    if (option && option->descriptor->unit == SANE_UNIT_PIXEL)
        return twips / 1440.0 * resolution;
    return twips / 1440.0 * 25.4;
}

// One sample brought to 0..255. With 1 bit the leftmost pixel is the highest bit, so index 10 is
// bit 5 of byte 1. SANE sends 16-bit samples in the machine's byte order; the high byte is kept,
// so 0xABCD gives 0xAB.
int sample(const uchar* line, int index, int depth)
{
    switch (depth) {
    case 1: return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 16: return qFromUnaligned<quint16>(line + index * 2) >> 8;
    default: return line[index];
    }
}

SANE_Status readFrame(SANE_Handle handle, QByteArray& data)
{
    data.clear();
    QByteArray buffer(64 * 1024, '\0');
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status =
            sane_read(handle, reinterpret_cast<SANE_Byte*>(buffer.data()), SANE_Int(buffer.size()), &length);
        // End of file is the normal end of a frame. A read may bring fewer bytes than asked for,
        // so a short one does not end the loop.
        if (status == SANE_STATUS_EOF)
            return SANE_STATUS_GOOD;
        if (status != SANE_STATUS_GOOD)
            return status;
        data.append(buffer.constData(), length);
    }
}

// Reads every frame of one page into an image: grey frames as grey (line art
// with 1 as black), colour in one frame or three.
SANE_Status readPage(SANE_Handle handle, QImage& image)
{
    for (bool first = true;; first = false) {
        // The caller has started the first frame; SANE wants a new sane_start for each further
        // frame of the same page.
        if (!first) {
            const SANE_Status started = sane_start(handle);
            if (started != SANE_STATUS_GOOD)
                return started;
        }
        SANE_Parameters p;
        // Asked after the start, because before it SANE gives the parameters only as an estimate.
        SANE_Status status = sane_get_parameters(handle, &p);
        if (status != SANE_STATUS_GOOD)
            return status;
        QByteArray data;
        status = readFrame(handle, data);
        if (status != SANE_STATUS_GOOD)
            return status;
        if (p.bytes_per_line <= 0 || p.pixels_per_line <= 0)
            return SANE_STATUS_INVAL;
        // The height comes from the bytes received, since SANE may report the line count as
        // unknown. A partial last line is dropped: 1050 bytes at 100 a line make 10 lines.
        const int lines = int(data.size() / p.bytes_per_line);
        if (lines <= 0)
            return SANE_STATUS_IO_ERROR;
        const int width = p.pixels_per_line;
        const bool grey = p.format == SANE_FRAME_GRAY;
        // A later colour frame must land in the image the first one made, so no new one is created
        // for it.
        if (first || image.isNull())
            image = QImage(width, lines, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        // A later frame may differ in size from the first; the smaller measure keeps reads inside
        // its data and writes inside the image.
        const int rows = std::min(lines, image.height());
        const int columns = std::min(width, image.width());
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
            uchar* out = image.scanLine(y);
            for (int x = 0; x < columns; ++x) {
                if (grey) {
                    const int v = sample(line, x, p.depth);
                    out[x] = uchar(p.depth == 1 ? 255 - v : v);
                    continue;
                }
                QRgb& px = reinterpret_cast<QRgb*>(out)[x];
                switch (p.format) {
                case SANE_FRAME_RGB:
                    px = qRgb(sample(line, 3 * x, p.depth), sample(line, 3 * x + 1, p.depth),
                              sample(line, 3 * x + 2, p.depth));
                    break;
                // A single-colour frame sets its own channel and keeps the other two, so red 200,
                // green 100 and blue 50 add up to one pixel in whatever order the frames come.
                case SANE_FRAME_RED: px = qRgb(sample(line, x, p.depth), qGreen(px), qBlue(px)); break;
                case SANE_FRAME_GREEN: px = qRgb(qRed(px), sample(line, x, p.depth), qBlue(px)); break;
                case SANE_FRAME_BLUE: px = qRgb(qRed(px), qGreen(px), sample(line, x, p.depth)); break;
                default: return SANE_STATUS_UNSUPPORTED;
                }
            }
        }
        if (p.last_frame)
            return SANE_STATUS_GOOD;
    }
}

// Scans one sheet, or with the feeder every sheet until it is empty.
Scanner::AcquireResult acquirePages(SANE_Handle handle, bool feeder, const Scanner::ImageReceiver& receiver)
{
    using Result = Scanner::AcquireResult;
    for (int pages = 0;; ++pages) {
        const SANE_Status started = sane_start(handle);
        // No documents at the very first start means nothing was scanned, and that falls through
        // to Failed below.
        if (started == SANE_STATUS_NO_DOCS && pages > 0)
            return Result::Done; // the feeder is empty
        if (started == SANE_STATUS_CANCELLED)
            return Result::UserEnded;
        if (started != SANE_STATUS_GOOD)
            return Result::Failed;
        QImage image;
        const SANE_Status read = readPage(handle, image);
        if (read == SANE_STATUS_CANCELLED)
            return Result::UserEnded;
        if (read != SANE_STATUS_GOOD)
            return Result::Failed;
        // The receiver is asked first, so a page from the flatbed is delivered before the scan
        // ends. With a feeder, a false answer stops the batch.
        if (!receiver(image) || !feeder) {
            sane_cancel(handle);
            return Result::Done;
        }
    }
}

// Opens the device the properties name (the first of devices() when
// none) and sets its mode, resolution, scan area and source; null when it
// cannot be opened.
SANE_Handle openDevice(const ScannerProperties& properties, const std::function<QStringList()>& devices)
{
    QString device = properties.source;
    // The list is fetched through a function so that the search for devices, which can be slow,
    // runs only when no source is named.
    if (device.isEmpty()) {
        const QStringList names = devices();
        if (names.isEmpty())
            return nullptr;
        device = names.first();
    }
    SANE_Handle handle = nullptr;
    if (sane_open(device.toLocal8Bit().constData(), &handle) != SANE_STATUS_GOOD)
        return nullptr;
    // The mode is set before the numbers, as SANE lets one option change the ranges of others.
    switch (properties.pixelType) {
    case 0:
        // Without a line-art mode the page is taken in grey and made 1-bit.
        if (!setStringOption(handle, SANE_NAME_SCAN_MODE, {"Lineart", "Binary", "Black"}))
            setStringOption(handle, SANE_NAME_SCAN_MODE, {"Gray", "Grey"});
        break;
    case 1: setStringOption(handle, SANE_NAME_SCAN_MODE, {"Gray", "Grey"}); break;
    default: setStringOption(handle, SANE_NAME_SCAN_MODE, {"Color", "Colour"}); break;
    }
    // Resolution goes ahead of the area because lengths in pixels are counted at it.
    setNumberOption(handle, SANE_NAME_SCAN_RESOLUTION, properties.resolution);
    setNumberOption(handle, SANE_NAME_SCAN_TL_X, 0);
    setNumberOption(handle, SANE_NAME_SCAN_TL_Y, 0);
    setNumberOption(handle, SANE_NAME_SCAN_BR_X,
                    areaLength(handle, SANE_NAME_SCAN_BR_X, properties.widthTwips, properties.resolution));
    setNumberOption(handle, SANE_NAME_SCAN_BR_Y,
                    areaLength(handle, SANE_NAME_SCAN_BR_Y, properties.heightTwips, properties.resolution));
    if (properties.feeder) {
        QList<QByteArray> wanted{"ADF", "Feeder", "Automatic"};
        // Duplex is tried first so that a source such as ADF Duplex wins over plain ADF; a device
        // without one falls back to its one-sided feeder.
        if (properties.duplex)
            wanted.prepend("Duplex");
        setStringOption(handle, SANE_NAME_SCAN_SOURCE, wanted);
    } else {
        setStringOption(handle, SANE_NAME_SCAN_SOURCE, {"Flatbed", "Normal"});
    }
    return handle;
}

} // namespace

SaneSession::SaneSession()
{
    SANE_Int version = 0;
    m_initialised = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

SaneSession::~SaneSession()
{
    // The device has to be closed before sane_exit, after which its handle is no longer valid.
    close();
    if (m_initialised)
        sane_exit();
}

SourceList SaneSession::sources()
{
    SourceList list;
    if (!m_initialised) {
        list.result = SANE_STATUS_INVAL;
        return list;
    }
    const SANE_Device** devices = nullptr;
    // SANE_FALSE asks for network devices as well as local ones.
    const SANE_Status status = sane_get_devices(&devices, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        list.result = status;
        return list;
    }
    // The array belongs to SANE and lasts until the next such call, so the names are copied out.
    for (const SANE_Device** d = devices; d && *d; ++d)
        list.names.append(QString::fromLocal8Bit((*d)->name));
    return list;
}

bool SaneSession::open(const ScannerProperties& properties)
{
    close();
    if (!m_initialised)
        return false;
    m_handle = openDevice(properties, [this] { return sources().names; });
    // The properties are not kept, and acquire needs to know later whether to go on after the
    // first sheet.
    m_feeder = properties.feeder;
    return m_handle != nullptr;
}

Scanner::AcquireResult SaneSession::acquire(const Scanner::ImageReceiver& receiver)
{
    if (!m_handle)
        return Scanner::AcquireResult::Failed;
    return acquirePages(m_handle, m_feeder, receiver);
}

void SaneSession::close()
{
    if (!m_handle)
        return;
    // Cancelling ends a scan that a failed page may have left running. The handle is then set to
    // null, which makes a second close do nothing.
    sane_cancel(m_handle);
    sane_close(m_handle);
    m_handle = nullptr;
}
