#pragma once

#include "Scanner.h"
#include "ScanDocument.h"

#include <optional>

// The choices of the page properties dialog for one scan.
struct ScanRequest
{
    int pageNumber = 1;     // the new pages go before this page; count + 1 appends
    ScanTemplate scan;
    QString source;
    bool feeder = false;
    bool showDriverInterface = false;
    bool duplex = false;
    int duplexType = 1;     // 1 one pass, 2 two passes
};

ScannerProperties scannerProperties(const ScanRequest& request);

// Runs one scan into the document: sets the properties, acquires, and on
// failure asks the user to retry or cancel. Pages that arrived are kept
// even when the user cancels. Returns false when the scan ended by Cancel.
bool runScan(Scanner& scanner, ScanDocument& document, const ScanRequest& request);

extern const char* const kScannerErrorText;

// The page number typed into the page properties dialog when it is a
// number from 1 to upperBound; nothing otherwise.
std::optional<int> pageNumberInRange(const QString& text, int upperBound);
// "Please enter a page number from 1 to %d"
QString pageNumberPrompt(int upperBound);
// The page field takes no number above this, however many pages there are.
constexpr int kHighestPageNumber = 300;
QString pageFieldRangePrompt();
