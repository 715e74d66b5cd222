#pragma once

// The payer and model arguments of a classification.
enum class RugPayer { Invalid, Medicare, Other };
enum class RugModel { Invalid, Groups34, Groups44, Groups53 };

// "MCARE" or "OTHER" in any letter case; anything else (also null) is Invalid.
RugPayer ParseRugPayer(const char* payer);
// "34", "44" or "53"; anything else (also null) is Invalid.
RugModel ParseRugModel(const char* model);
// "08", "07" or "09"; empty for an invalid model.
const char* RugModelCode(RugModel model);
