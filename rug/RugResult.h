#pragma once

#include <string>

// Everything one call of RugCalc gives back, starting from empty buffers,
// zero numbers and status 0.
struct RugResult
{
    char group1[4] = {};
    char group2[4] = {};
    int index1 = 0;
    int index2 = 0;
    double cmi1 = 0.0;
    double cmi2 = 0.0;
    int adlScore = 0;
    int cognitiveScore = 0;
    char modelCode[3] = {};
    char version[5] = {};
    int status = 0;
    int result = 0;
};

RugResult ClassifyRecord(const char* mdsRecord, const char* payer, const char* model, int reasonFlag,
                         const double* cmiTable);

// The result line "%s,%s,%d,%d,%.2f,%.2f,%d,%d,%s,%s,%d,%d" (group1, group2,
// index1, index2, cmi1, cmi2, adlScore, cognitiveScore, modelCode, version,
// status, result), with a '.' decimal point whatever the locale.
std::string FormatRugResultLine(const RugResult& r);
