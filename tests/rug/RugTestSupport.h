#pragma once

#include "CmiText.h"
#include "MdsRecordBuilder.h"
#include "RugResult.h"

#include <string>

inline const char* const kAllModels[] = {"34", "44", "53"};

// A CMI table whose entries all hold value: group2 is then always group1.
inline CmiTable UniformCmi(double value = 1.0)
{
    CmiTable table;
    table.fill(value);
    return table;
}

inline RugResult Classify(const MdsRecordBuilder& record, const char* model = "44",
                          const char* payer = "OTHER", int reasonFlag = 0,
                          const CmiTable& cmi = UniformCmi())
{
    return ClassifyRecord(record.c_str(), payer, model, reasonFlag, cmi.data());
}

// group1 of a classified record, or a note of why it was not classified.
inline std::string Group1(const RugResult& r)
{
    if (r.result != 0)
        return "refused, status " + std::to_string(r.status);
    return r.group1;
}
