#pragma once

#include <cstdint>
#include <random>
#include <string>

// A curses screen on a private terminal type whose output is collected
// instead of shown: it paints random screens and says what it believes the
// terminal shows. Kept free of Qt because curses macros clash with it.
class CursesPainter
{
public:
    struct Cell
    {
        unsigned char ch;
        bool alternate; // drawn from the alternate (line-drawing) set
    };

    // terminfoDir holds the compiled entry named termName.
    CursesPainter(const std::string& terminfoDir, const std::string& termName);
    ~CursesPainter();
    CursesPainter(const CursesPainter&) = delete;
    CursesPainter& operator=(const CursesPainter&) = delete;

    bool ok() const { return m_screen != nullptr; }
    int rows() const;
    int cols() const;

    // One random change of the screen and a refresh.
    void paintRandomStep(std::mt19937& random);
    // Many random changes, then one refresh: a busy screen.
    void paintBusyScreen(std::mt19937& random, int changes);
    // The bytes curses wrote since the last call.
    std::string takeOutput();
    Cell cellAt(int row, int col) const;
    void cursor(int& row, int& col) const;
    // What the last step did, for failure messages.
    const std::string& lastStep() const { return m_lastStep; }

private:
    void change(std::mt19937& random);

    void* m_screen = nullptr;
    void* m_out = nullptr;
    void* m_in = nullptr;
    long m_readOffset = 0;
    std::string m_lastStep;
};
