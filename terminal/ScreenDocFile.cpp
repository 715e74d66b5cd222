/*
 * Writes the screen as a text map, one line per row, and saves it under a numbered name once the
 * user agrees. Each cell becomes one character: box-drawing codes and attribute changes turn into
 * punctuation marks, and a backslash in place of a space tells that the mark after it needs care.
 * The text is built afresh from the screen model at each save.
 */
#include "ScreenDocFile.h"

#include "ScreenModel.h"

#include <MessageBox.h>

#include <QDir>
#include <QFile>

namespace {

char BoxCharacter(unsigned char c)
{
    switch (c) {
    case 179: return '|';
    case 180: return '*';
    case 191: return '^';
    case 192: return '<';
    case 193: return '!';
    case 194: return '#';
    case 195: return '&';
    case 196: return '-';
    case 197: return '+';
    case 217: return '>';
    case 218: return '%';
    default: return 0;
    }
}

// Codes in the ranges 32 to 47, 64 to 79 and 96 to 111 are first raised by 16, so both forms of an
// attribute share a mark: 36 becomes 52, which is '4' and gives '{', and 100 becomes 't' and gives
// '['.
char AttributeMarker(int a)
{
    if (a >= 32 && a <= 47)
        a += 16;
    if ((a >= 64 && a <= 79) || (a >= 96 && a <= 111))
        a += 16;
    if (a == '4')
        return '{';
    if (a == '6')
        return '}';
    if (a == '8')
        return '~';
    if ((a >= 80 && a <= 95) || a == 't')
        return '[';
    if (a == 'x')
        return '_';
    if (a == 'v')
        return ']';
    return '@';
}

struct Cell
{
    unsigned char ch;
    unsigned char attr;
};

// The cells in file order; past the end a space with attribute '@'.
class CellStream
{
public:
    explicit CellStream(const ScreenModel& s) : m_screen(s) {}
    int count() const { return m_screen.screenRows * m_screen.screenCols; }
    Cell at(int k) const
    {
        if (k >= count())
            return {' ', '@'};
        const int col = k % m_screen.screenCols;
        const int row = k / m_screen.screenCols;
        return {m_screen.charAt(col, row), m_screen.attrAt(col, row)};
    }

private:
    const ScreenModel& m_screen;
};

// The character of cell k, without the rule for spaces.
char PlainForm(const CellStream& cells, int k)
{
    const unsigned char c = cells.at(k).ch;
    // A zero cell shows the mark of the attribute that starts in the next cell.
    if (c == 0)
        return AttributeMarker(cells.at(k + 1).attr);
    if (const char box = BoxCharacter(c))
        return box;
    return static_cast<char>(c & 0x7F);
}

} // namespace

QByteArray ScreenDocFile::ScreenDocText() const
{
    const CellStream cells(m_screen);
    bool graphics = false;
    // One cell with the high bit set puts the whole file in mode 'Y'.
    for (int k = 0; k < cells.count(); ++k)
        graphics = graphics || (cells.at(k).ch & 0x80);
    const char mode = graphics ? 'Y' : '*';

    QByteArray text = QByteArray("***") + mode + "*** Documentation map file from halvane\r\n";
    for (int k = 0; k < cells.count(); ++k) {
        char out = PlainForm(cells, k);
        if (out == ' ') {
            // The next cell's final mark is compared, not its raw character. A space before '-'
            // becomes a backslash only in mode 'Y', one before '{' in both modes.
            const char next = PlainForm(cells, k + 1);
            const bool escaped = (mode == 'Y' && QByteArray("!#%&*+-<>^\\").contains(next))
                || QByteArray("@[]_{}~").contains(next);
            out = escaped ? '\\' : ' ';
        }
        text += out;
        if ((k + 1) % m_screen.screenCols == 0)
            text += "\r\n";
    }
    return text;
}

bool ScreenDocFile::OnSaveScreenDoc()
{
    // Shared by all objects and starting at 1 in each program run. It moves on once the user
    // agrees, even if the write then fails.
    static int nextNumber = 1;
    const QString name = QStringLiteral("M%1").arg(nextNumber);
    if (MessageBox::show(QStringLiteral("Save screen to %1 ?").arg(name), MessageBox::OkCancel,
                         MessageBox::Question)
        != MessageBox::IdOk)
        return false;
    ++nextNumber;
    QFile file(QDir(QString::fromLocal8Bit(screenDocFolder)).filePath(name));
    // The flush brings out errors of buffered data here, while they can still be reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(ScreenDocText()) < 0 || !file.flush()) {
        MessageBox::show(QStringLiteral("Cannot write the screen file %1: %2")
                             .arg(file.fileName(), file.errorString()),
                         MessageBox::Ok, MessageBox::Error);
        return false;
    }
    return true;
}
