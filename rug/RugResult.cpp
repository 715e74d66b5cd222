/*
 * Wraps RugCalc for callers who want one value: ClassifyRecord collects its outputs in a
 * RugResult, and FormatRugResultLine joins the twelve fields with commas. Numbers go through
 * std::to_chars, which ignores the locale.
 */
#include "RugResult.h"

#include "RugCalc.h"

#include <charconv>

RugResult ClassifyRecord(const char* mdsRecord, const char* payer, const char* model, int reasonFlag,
                         const double* cmiTable)
{
    // The zero defaults matter, because RugCalc leaves the cmi values and scores unwritten on some
    // failures.
    RugResult r;
    r.result = RugCalc(mdsRecord, payer, model, reasonFlag, cmiTable, r.group1, r.group2, &r.index1,
                       &r.index2, &r.cmi1, &r.cmi2, &r.adlScore, &r.cognitiveScore, r.modelCode,
                       r.version, &r.status);
    return r;
}

namespace {

void appendInt(std::string& line, int value)
{
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    line.append(buffer, end);
}

// As "%.2f" in the C locale.
void appendFixed2(std::string& line, double value)
{
    // The largest double has 309 digits before the point; with sign, point and two decimals that
    // is 313 characters, so the conversion fits.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    line.append(buffer, end);
}

} // namespace

std::string FormatRugResultLine(const RugResult& r)
{
    std::string line;
    line += r.group1;
    line += ',';
    line += r.group2;
    line += ',';
    appendInt(line, r.index1);
    line += ',';
    appendInt(line, r.index2);
    line += ',';
    appendFixed2(line, r.cmi1);
    line += ',';
    appendFixed2(line, r.cmi2);
    line += ',';
    appendInt(line, r.adlScore);
    line += ',';
    appendInt(line, r.cognitiveScore);
    line += ',';
    line += r.modelCode;
    line += ',';
    line += r.version;
    line += ',';
    appendInt(line, r.status);
    line += ',';
    appendInt(line, r.result);
    return line;
}
