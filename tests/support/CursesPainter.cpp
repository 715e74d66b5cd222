/*
 * Drives a real curses library as a source of terminal output and of the expected screen. The
 * constructor opens a curses terminal that writes to a temporary file, the paint methods make
 * random changes and refresh, and takeOutput returns the bytes added since it was last called.
 * cellAt and cursor then tell what those bytes should have produced. Curses keeps its current
 * screen in globals such as stdscr, LINES and COLS, so the methods work on whichever screen was
 * set last, and need ok() to be true.
 */
#include "CursesPainter.h"

#include <curses.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

SCREEN* Screen(void* p)
{
    return static_cast<SCREEN*>(p);
}

std::string RandomText(std::mt19937& random, int maxLength)
{
    std::uniform_int_distribution<int> length(1, maxLength);
    std::uniform_int_distribution<int> printable(0x20, 0x7E);
    std::string text(length(random), ' ');
    for (char& c : text)
        c = static_cast<char>(printable(random));
    return text;
}

} // namespace

CursesPainter::CursesPainter(const std::string& terminfoDir, const std::string& termName)
{
    // The environment is set before newterm looks up the terminal type. Without LINES and COLUMNS,
    // and with use_env(FALSE), the size comes from the terminfo entry and not from the window the
    // tests run in.
    setenv("TERMINFO", terminfoDir.c_str(), 1);
    unsetenv("TERMINFO_DIRS");
    unsetenv("LINES");
    unsetenv("COLUMNS");
    FILE* out = std::tmpfile();
    FILE* in = std::fopen("/dev/null", "r");
    if (!out || !in)
        return;
    m_out = out;
    m_in = in;
    use_env(FALSE);
    m_screen = newterm(termName.c_str(), out, in);
    if (!m_screen)
        return;
    set_term(Screen(m_screen));
    // Stops curses from checking for typed input during a refresh, which could cut the update
    // short.
    typeahead(-1);
    noecho();
    nonl();
    // With scrolling off, a character in the bottom right corner does not move the screen up.
    scrollok(stdscr, FALSE);
    // Allows curses to use the terminal's insert and delete sequences for lines and characters;
    // otherwise it would mostly redraw the text.
    idlok(stdscr, TRUE);
    idcok(stdscr, TRUE);
}

CursesPainter::~CursesPainter()
{
    // endwin still writes to the output file, so the files are closed only after the screen is
    // deleted.
    if (m_screen) {
        endwin();
        delscreen(Screen(m_screen));
    }
    if (m_out)
        std::fclose(static_cast<FILE*>(m_out));
    if (m_in)
        std::fclose(static_cast<FILE*>(m_in));
}

int CursesPainter::rows() const
{
    return LINES;
}

int CursesPainter::cols() const
{
    return COLS;
}

void CursesPainter::paintRandomStep(std::mt19937& random)
{
    change(random);
    refresh();
}

void CursesPainter::paintBusyScreen(std::mt19937& random, int changes)
{
    for (int i = 0; i < changes; ++i)
        change(random);
    refresh();
}

// Picks one change by weight: k runs from 0 to 99 and each limit is cumulative, so text takes 0 to
// 39 (40%) and line drawing 40 to 51 (12%). Nothing is sent until the caller refreshes.
void CursesPainter::change(std::mt19937& random)
{
    std::uniform_int_distribution<int> row(0, LINES - 1);
    std::uniform_int_distribution<int> col(0, COLS - 1);
    std::uniform_int_distribution<int> kind(0, 99);
    const int k = kind(random);
    const int y = row(random);
    const int x = col(random);
    char step[96];
    if (k < 40) {
        const std::string text = RandomText(random, 40);
        // Cuts the text at the right margin: at column 75 of 80, at most 5 characters are written.
        mvaddnstr(y, x, text.c_str(), COLS - x);
        std::snprintf(step, sizeof step, "text at %d,%d (%zu)", y, x, text.size());
    } else if (k < 52) {
        // The ACS_ values are read from a table that newterm fills, so this array must not be
        // initialised before a screen exists; a local static is set on first use.
        static const chtype lines[] = {ACS_ULCORNER, ACS_URCORNER, ACS_LLCORNER, ACS_LRCORNER,
                                       ACS_HLINE,    ACS_VLINE,    ACS_PLUS,     ACS_LTEE,
                                       ACS_RTEE,     ACS_BTEE,     ACS_TTEE};
        std::uniform_int_distribution<int> which(0, 10);
        const int length = std::uniform_int_distribution<int>(1, 20)(random);
        for (int i = 0; i < length && x + i < COLS; ++i)
            mvaddch(y, x + i, lines[which(random)]);
        std::snprintf(step, sizeof step, "line drawing at %d,%d", y, x);
    } else if (k < 58) {
        move(y, x);
        clrtoeol();
        std::snprintf(step, sizeof step, "clear to end of line at %d,%d", y, x);
    } else if (k < 61) {
        move(y, x);
        clrtobot();
        std::snprintf(step, sizeof step, "clear to bottom at %d,%d", y, x);
    } else if (k < 68) {
        move(y, 0);
        insertln();
        std::snprintf(step, sizeof step, "insert line at %d", y);
    } else if (k < 75) {
        move(y, 0);
        deleteln();
        std::snprintf(step, sizeof step, "delete line at %d", y);
    } else if (k < 82) {
        mvinsch(y, x, static_cast<chtype>('A' + x % 26));
        std::snprintf(step, sizeof step, "insert char at %d,%d", y, x);
    } else if (k < 89) {
        mvdelch(y, x);
        std::snprintf(step, sizeof step, "delete char at %d,%d", y, x);
    } else if (k < 92) {
        mvaddch(LINES - 1, COLS - 1, static_cast<chtype>('Z'));
        std::snprintf(step, sizeof step, "bottom right corner");
    } else if (k < 94) {
        erase();
        std::snprintf(step, sizeof step, "erase");
    } else if (k < 96) {
        // Scrolling is on just for this call. Here k is 94 or 95, so 1 + k % 3 scrolls by 2 or 3
        // lines.
        scrollok(stdscr, TRUE);
        scrl(1 + k % 3);
        scrollok(stdscr, FALSE);
        std::snprintf(step, sizeof step, "scroll");
    } else {
        move(y, x);
        std::snprintf(step, sizeof step, "cursor to %d,%d", y, x);
    }
    m_lastStep = step;
}

std::string CursesPainter::takeOutput()
{
    FILE* out = static_cast<FILE*>(m_out);
    std::fflush(out);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        // pread reads at its own offset and leaves the file position alone, so curses keeps
        // appending where it was. The flush before it brings buffered bytes into the file.
        const ssize_t n = pread(fileno(out), buffer, sizeof buffer, m_readOffset);
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
        m_readOffset += n;
    }
    return bytes;
}

CursesPainter::Cell CursesPainter::cellAt(int row, int col) const
{
    // stdscr equals what was sent after the refresh; read it without moving
    // the cursor curses keeps for the next update.
    int y = 0;
    int x = 0;
    getyx(stdscr, y, x);
    // mvwinch moves the window's cursor, so the position saved above is put back afterwards.
    const chtype c = mvwinch(stdscr, row, col);
    wmove(stdscr, y, x);
    return {static_cast<unsigned char>(c & A_CHARTEXT), (c & A_ALTCHARSET) != 0};
}

void CursesPainter::cursor(int& row, int& col) const
{
    // curscr is curses' record of the physical screen, so this is the cursor position as of the
    // last refresh.
    getyx(curscr, row, col);
}
