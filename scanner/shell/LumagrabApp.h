#pragma once

#include <ScanCmdInfo.h>

#include <QStringList>

class Scanner;

// lumagrab's start: registration, the command line, then either the
// conversion run or the frame with a scan at once when the document is empty.
class CLumagrabApp
{
public:
    explicit CLumagrabApp(Scanner& scanner) : m_scanner(scanner) {}

    // The arguments after the program name; returns the exit code.
    int run(const QStringList& arguments);

private:
    Scanner& m_scanner;
};
