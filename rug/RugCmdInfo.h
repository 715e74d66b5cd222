#pragma once

#include <string>
#include <string_view>

// What tarnwick's command line gives it.
struct TarnwickOptions
{
    std::string model;
    std::string payer;
    std::string mdsPath;
    std::string cmiPath;
    std::string outputPath;
    int reasonFlag = 0;
    bool show = false;
};

// Reads tarnwick's options: "/" or "-", one lower-case letter and directly
// after it the value (/m34, /rMCARE, /dfile, /cfile, /ofile, /q1, /v).
// Blanks around the letter and the value are trimmed; other arguments are
// ignored.
class CRugCmdInfo
{
public:
    // param is one argument with its "/" or "-" removed when flag is true.
    void ParseParam(std::string_view param, bool flag);
    void ParseCommandLine(int argc, const char* const* argv);

    const TarnwickOptions& options() const { return m_options; }

private:
    TarnwickOptions m_options;
};

// The leading decimal integer of text, as atoi reads it; out-of-range
// values saturate.
int ParseInteger(std::string_view text);
