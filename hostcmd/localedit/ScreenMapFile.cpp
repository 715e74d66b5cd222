/*
 * Turns a screen and its view data into the bytes of a screen file. Write puts out the header, the
 * mode sequences and a command block of records, then an attribute pass and a text pass over the
 * cells. The records are built by RecordWriter in the order Begin, fields, End; it checks widths
 * and lengths and keeps the first error, and Write then returns that error and no data.
 */
#include "ScreenMapFile.h"

#include "LocalEditDoc.h"

namespace ScreenMapFile {
namespace {

constexpr char Esc = 0x1B;
constexpr unsigned char BlockLead = 0xEB;
constexpr unsigned char NormalAttribute = '0';
constexpr int WideAddressFrom = 80;
constexpr int MaxTextLength = 999;

// Builds the command block's records; the first fault it meets is kept.
class RecordWriter
{
public:
    // Only a reference is kept, so the byte array has to outlive the writer.
    explicit RecordWriter(QByteArray& out) : m_out(out) {}

    void Begin(unsigned char code, QByteArray what)
    {
        m_code = code;
        m_what = std::move(what);
        m_argument.clear();
    }
    // A number zero-padded to width digits (a minus sign takes one).
    void Number(int value, int width)
    {
        // Number(7, 3) gives 007 and Number(-5, 3) gives -05. A value that is too wide is reported
        // and adds nothing, since extra digits would shift the fields behind it.
        QByteArray digits = QByteArray::number(value < 0 ? -value : value);
        const int room = value < 0 ? width - 1 : width;
        if (digits.size() > room) {
            Fail("a number (" + QByteArray::number(value) + ") too wide for its field");
            return;
        }
        m_argument += (value < 0 ? "-" : "") + QByteArray(room - digits.size(), '0') + digits;
    }
    // Without padding the length varies, so this suits only a number that the end of the record
    // follows.
    void Plain(int value) { m_argument += QByteArray::number(value); }
    void Text(const QByteArray& text) { m_argument += text; }
    void Letter(char c) { m_argument += c; }
    // A text behind its length in three digits.
    void CountedText(const QByteArray& text)
    {
        // Three digits can state at most 999 bytes; abc is stored as 003abc.
        if (text.size() > MaxTextLength) {
            Fail("a text of " + QByteArray::number(text.size()) + " bytes (at most "
                 + QByteArray::number(MaxTextLength) + " fit)");
            return;
        }
        Number(int(text.size()), 3);
        m_argument += text;
    }
    void CellRectangle(const CellRect& r)
    {
        // Ten digits in a row, with no separators: top 4, left 10, bottom 6, right 30 gives
        // 0401006030.
        Number(r.top, 2);
        Number(r.left, 3);
        Number(r.bottom, 2);
        Number(r.right, 3);
    }
    void End()
    {
        // The code byte both opens and closes a record, so the same byte inside would end it
        // early. The record is still appended after a fault, but Write then discards the output.
        const char code = char(m_code);
        if (m_argument.contains(code))
            Fail(QByteArray("a text holding the byte 0x") + QByteArray::number(m_code, 16).toUpper()
                 + " that ends its record");
        m_out += code;
        m_out += m_argument;
        m_out += code;
    }
    const QByteArray& error() const { return m_error; }

private:
    void Fail(const QByteArray& why)
    {
        if (m_error.isEmpty())
            m_error = "The screen cannot be saved: " + m_what + " has " + why + ".";
    }

    QByteArray& m_out;
    unsigned char m_code = 0;
    QByteArray m_what;
    QByteArray m_argument;
    QByteArray m_error;
};

QByteArray Where(const char* what, int row, int col)
{
    // Messages count from 1, while the records store the same positions from 0.
    return QByteArray(what) + " at row " + QByteArray::number(row + 1) + " column "
        + QByteArray::number(col + 1);
}

void WriteHotSpots(RecordWriter& w, const CHotSpotList& hotSpots)
{
    for (int i = 0; i < hotSpots.GetCount(); ++i) {
        const HotSpot& h = hotSpots.At(i);
        w.Begin(0xFF, Where("the hot spot", h.top, h.left));
        w.CellRectangle(h.rect());
        w.Number(h.idRow, 2);
        w.Number(h.idColumn, 3);
        w.Text(h.command);
        w.End();
        if (h.label.isEmpty())
            continue;
        // The label is a record of its own, tied to the hot spot by repeating its top left cell.
        w.Begin(0xFB, Where("the label of the hot spot", h.top, h.left));
        w.Number(h.top, 2);
        w.Number(h.left, 3);
        w.Text(h.label);
        w.End();
    }
}

void WritePicture(RecordWriter& w, const ScreenMapPicture& p)
{
    w.Begin(0xFD, Where("the picture", p.rect.top, p.rect.left));
    w.CellRectangle(p.rect);
    if (p.transparent) {
        w.Letter('T');
        // A colour of three bytes just fits: 0xFFFFFF is 16777215, eight digits.
        w.Number(int(*p.transparent), 8);
    }
    w.Letter(p.coversDisplay ? 'Y' : 'N');
    w.Text(p.file);
    w.End();
}

// Types without a case of their own, type 1 among them, are written as 0xFA.
unsigned char ControlCode(int type)
{
    switch (type) {
    case 2: return 0xF8;
    case 3: return 0xF7;
    case 4: return 0xF5;
    case 5: return 0xF4;
    case 6: return 0xEC;
    default: return 0xFA;
    }
}

bool FitsCounted(const QByteArray& text, unsigned char code)
{
    return text.size() <= MaxTextLength && !text.contains(char(code));
}

// An edit field whose text does not fit the counted form goes as the
// simple edit record (0xFC), whose text runs to the record's end, when it
// has nothing that record cannot carry.
bool WritesAsSimpleEdit(const ScreenMapControl& c)
{
    constexpr unsigned char Counted = 0xFA;
    // The simple record does not carry style, chaining, attribute or unchecked text, so these must
    // have their plain values. A text of 1200 bytes with style 0 takes this form; with style 1 it
    // stays with the normal record and fails there on its length.
    return c.type == 1 && !(FitsCounted(c.enterText, Counted) && FitsCounted(c.uncheckedText, Counted))
        && c.uncheckedText.isEmpty() && !c.enterText.isEmpty() && c.style == 0 && !c.chained
        && c.attribute == NormalAttribute;
}

void WriteSimpleEdit(RecordWriter& w, const ScreenMapControl& c)
{
    w.Begin(0xFC, Where("the control", c.rect.top, c.rect.left));
    w.CellRectangle(c.rect);
    w.Number(c.valueRow, 2);
    w.Number(c.valueColumn, 3);
    // Stands where WriteControl puts the style, which is 0 for the controls that get here.
    w.Number(0, 10);
    w.Text(c.enterText);
    w.End();
}

void WriteControl(RecordWriter& w, const ScreenMapControl& c)
{
    if (WritesAsSimpleEdit(c)) {
        WriteSimpleEdit(w, c);
        return;
    }
    const unsigned char code = ControlCode(c.type);
    w.Begin(code, Where("the control", c.rect.top, c.rect.left));
    w.CellRectangle(c.rect);
    w.Number(c.valueRow, 2);
    w.Number(c.valueColumn, 3);
    if (code != 0xEC)
        w.Number(c.style, 10);
    // The number and order of the texts depend on the code: 0xFA puts the unchecked text before
    // the enter text, 0xF8 the other way round. An empty text still takes its length, 000, so the
    // later fields keep their order.
    switch (code) {
    case 0xFA:
    case 0xF4:
        w.CountedText(c.uncheckedText);
        w.CountedText(c.enterText);
        break;
    case 0xF8:
        w.CountedText(c.enterText);
        w.CountedText(c.uncheckedText);
        w.CountedText(c.checkedText);
        break;
    case 0xF7:
        w.CountedText(c.enterText);
        w.CountedText(c.checkedText);
        break;
    default:
        w.CountedText(c.enterText);
        break;
    }
    if (c.chained && code != 0xEC)
        w.Letter('C');
    w.Letter('A');
    w.Letter(char(c.attribute));
    if (code == 0xF5 || code == 0xEC) {
        w.Letter('L');
        w.Plain(c.width);
    }
    w.End();
}

void WriteCommandBlock(QByteArray& out, QByteArray& error, const CLocalEditDoc& doc,
                       const ScreenMapViewData& view)
{
    RecordWriter w(out);
    out += char(BlockLead);
    if (!view.proportionalText) {
        w.Begin(0xDA, "the screen");
        w.End();
    }
    WriteHotSpots(w, doc.hotSpots);
    // Yes writes the file name, No an empty record and any other mode no record, which keeps the
    // cases apart.
    if (doc.backgroundMode == CLocalEditDoc::BackgroundYes
        || doc.backgroundMode == CLocalEditDoc::BackgroundNo) {
        w.Begin(0xFE, "the background file name");
        if (doc.backgroundMode == CLocalEditDoc::BackgroundYes)
            w.Text(doc.backgroundFile);
        w.End();
    }
    w.Begin(0xD5, "the help text");
    w.Number(doc.helpOption, 10);
    w.Text(doc.helpText);
    w.End();
    for (const ScreenMapPicture& p : view.pictures)
        WritePicture(w, p);
    for (const ScreenMapControl& c : view.controls)
        WriteControl(w, c);
    for (const CellRect& zone : doc.screen.zones()) {
        w.Begin(0xEF, Where("the text-size zone", zone.top, zone.left));
        w.CellRectangle(zone);
        w.Letter('F');
        // The format of the zone's top left cell stands for the whole zone.
        w.Number(doc.screen.formats[ScreenModel::index(zone.left, zone.top)].format, 10);
        w.End();
    }
    for (const ScreenMapFormatRect& f : view.formatRects) {
        w.Begin(0xD9, Where("the format rectangle", f.rect.top, f.rect.left));
        w.CellRectangle(f.rect);
        w.Plain(f.value);
        w.End();
    }
    out += char(BlockLead);
    error = w.error();
}

// The attribute of the cell after (col, row) in reading order; past the
// last cell the normal attribute.
unsigned char FollowingAttribute(const ScreenModel& s, int col, int row)
{
    if (col + 1 < s.screenCols)
        return s.attrAt(col + 1, row);
    if (row + 1 < s.screenRows)
        return s.attrAt(0, row + 1);
    return NormalAttribute;
}

// The graphics-set code that shows a character, or the character itself.
unsigned char GraphicsCode(const ScreenModel& s, unsigned char c)
{
    // Codes 0x30 to 0x3F are preferred when the table holds a character more than once; after them
    // the lowest code wins.
    for (int i = '0'; i < '0' + 16; ++i)
        if (s.graphicsTable[i] == c)
            return static_cast<unsigned char>(i);
    for (int i = 0; i < 256; ++i)
        if (s.graphicsTable[i] == c)
            return static_cast<unsigned char>(i);
    return c;
}

void WriteAttributePass(QByteArray& out, const ScreenModel& s)
{
    // Covers just the attribute cells that the normal attribute follows. WriteTextPass then writes
    // these as one byte instead of three, except in the last column.
    for (int row = 0; row < s.screenRows; ++row)
        for (int col = 0; col < s.screenCols; ++col)
            if (s.isAttributeCell(col, row) && FollowingAttribute(s, col, row) == NormalAttribute)
                out += CursorAddress(col, row) + Esc + 'G' + char(NormalAttribute);
}

void WriteTextPass(QByteArray& out, const ScreenModel& s)
{
    // The count runs on across row ends. Spaces at the end of the screen are not written, because
    // a run goes out only before the next other character.
    int spaces = 0;
    for (int row = 0; row < s.screenRows; ++row) {
        for (int col = 0; col < s.screenCols; ++col) {
            const unsigned char c = s.charAt(col, row);
            if (c == ' ') {
                ++spaces;
                continue;
            }
            if (spaces > 0) {
                const QByteArray address = CursorAddress(col, row);
                // Takes the shorter form: ten spaces before column 20 become a four-byte address,
                // while four spaces stay spaces.
                out += spaces > address.size() ? address : QByteArray(spaces, ' ');
                spaces = 0;
            }
            if (c == 0) {
                const unsigned char next = FollowingAttribute(s, col, row);
                if (next == NormalAttribute && col + 1 < s.screenCols)
                    out += char(0x0C);
                else
                    out += QByteArray() + Esc + 'G' + char(next);
            } else if (c >= 0xB0) {
                out += QByteArray() + Esc + 'H' + char(GraphicsCode(s, c));
            } else {
                out += char(c);
            }
        }
    }
}

} // namespace

QByteArray DefaultHeader()
{
    QByteArray header(HeaderSize, ' ');
    header[0] = 'N';
    header[3] = 'Y';
    return header;
}

QByteArray CursorAddress(int col, int row)
{
    // Both numbers go as one byte with 32 added: column 10 of row 4 becomes Esc = $ *. From column
    // 80 on they are decimal and counted from 1, so column 100 of row 4 is Esc a5R101C.
    if (col < WideAddressFrom)
        return QByteArray() + Esc + '=' + char(row + 32) + char(col + 32);
    return QByteArray() + Esc + 'a' + QByteArray::number(row + 1) + 'R'
        + QByteArray::number(col + 1) + 'C';
}

Written Write(const CLocalEditDoc& doc, const ScreenMapViewData& view)
{
    const ScreenModel& s = doc.screen;
    // Padding or cutting gives exactly HeaderSize bytes, so what follows starts at a fixed offset.
    QByteArray out = doc.header.leftJustified(HeaderSize, ' ', true);
    if (out[0] == 'Y')
        out += QByteArray() + Esc + '+';
    out += QByteArray() + Esc + char(0x60) + (s.screenCols > 80 ? ';' : ':');
    // Any other cursor mode writes nothing and leaves the cursor setting alone.
    if (doc.cursorMode == CLocalEditDoc::CursorOn)
        out += QByteArray() + Esc + char(0x60) + '1';
    else if (doc.cursorMode == CLocalEditDoc::CursorOff)
        out += QByteArray() + Esc + char(0x60) + '0';
    out += QByteArray() + Esc + 'N';
    QByteArray error;
    WriteCommandBlock(out, error, doc, view);
    // A fault returns the message with empty data, so a half-valid screen is not handed on.
    if (!error.isEmpty())
        return {{}, error};
    WriteAttributePass(out, s);
    out += char(0x1E);
    WriteTextPass(out, s);
    out += char(0x1E);
    out += QByteArray() + Esc + 'O';
    return {out, {}};
}

} // namespace ScreenMapFile
