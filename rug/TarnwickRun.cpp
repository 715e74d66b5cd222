/*
 * Runs one calculation from input files to output file. RunTarnwick checks model and payer first,
 * then CalculateRug reads the CMI and MDS texts, opens the output, classifies and writes one line.
 * Failures go through fail, which removes the output file, sets the message and returns 1. A
 * record that could not be classified is no failure here: its line is written with its status, and
 * the run returns 0.
 */
#include "TarnwickRun.h"

#include "CmiText.h"
#include "MdsRecord.h"
#include "RugArguments.h"
#include "RugResult.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

// The CMI file and the MDS file are read as text of at most this size.
constexpr std::size_t kInputFileLimit = 2048;

// The file's text up to its first zero byte, at most kInputFileLimit bytes;
// nothing when it cannot be opened or read.
std::optional<std::string> readInputText(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    std::string text(kInputFileLimit, '\0');
    const std::size_t n = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    // Cut to the bytes read, then to the first zero byte, so an embedded zero ends the text.
    text.resize(n);
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool writeOutputLine(std::FILE* file, const std::string& line)
{
    // The file is closed even after a short write, and a failed close counts as a failed write,
    // since buffered bytes may only reach the file then.
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    return std::fclose(file) == 0 && written;
}

void removeStaleOutput(const std::string& path)
{
    // The error_code overloads report a failed lookup or removal without throwing, and the result
    // is ignored. Only regular files are removed.
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec))
        std::filesystem::remove(path, ec);
}

int fail(const TarnwickOptions& options, std::string& message, std::string text)
{
    removeStaleOutput(options.outputPath);
    message = std::move(text);
    return 1;
}

int CalculateRug(const TarnwickOptions& options, std::string& message)
{
    const std::optional<std::string> cmiText = readInputText(options.cmiPath);
    if (!cmiText)
        return fail(options, message, "Unable to open CMI File " + options.cmiPath);
    const std::optional<std::string> mdsText = readInputText(options.mdsPath);
    if (!mdsText)
        return fail(options, message, "Unable to open MDS File " + options.mdsPath);
    // Opened after both inputs are in memory, because "wb" empties an existing file.
    std::FILE* output = std::fopen(options.outputPath.c_str(), "wb");
    if (output == nullptr)
        return fail(options, message, "Unable to open output File " + options.outputPath);

    // Zero-filled, and the copy stops one byte short, so the record ends in a zero byte however
    // long the file is.
    char record[kMdsRecordSize] = {};
    std::memcpy(record, mdsText->data(), std::min(mdsText->size(), kMdsRecordSize - 1));
    const CmiTable cmiTable = ParseCmiText(*cmiText);

    const RugResult result = ClassifyRecord(record, options.payer.c_str(), options.model.c_str(),
                                            options.reasonFlag, cmiTable.data());
    if (!writeOutputLine(output, FormatRugResultLine(result)))
        return fail(options, message, "Unable to write output File " + options.outputPath);
    return 0;
}

} // namespace

int RunTarnwick(const TarnwickOptions& options, std::string& message)
{
    if (ParseRugModel(options.model.c_str()) == RugModel::Invalid)
        return fail(options, message, "Passed model (/m) must be 34, 44, or 53");
    if (ParseRugPayer(options.payer.c_str()) == RugPayer::Invalid)
        return fail(options, message, "Passed Rehab Type (/r) must be Mcare or Other");
    return CalculateRug(options, message);
}
