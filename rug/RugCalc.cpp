/*
 * Turns one assessment record into two group codes with their CMI values and scores. The inputs
 * are checked in a fixed order, payer, model, reason flag, admission, CMI table, and the first
 * failure sets the status. Only then are the record's characters validated, scored by
 * ScoreMdsRecord and placed by PlaceResident. Outputs are filled as the checks go, so a failed
 * call still hands back group codes and a version.
 */
#include "RugCalc.h"

#include "MdsRecord.h"
#include "RugArguments.h"
#include "RugGroups.h"
#include "RugScores.h"

#include <cstring>

namespace {

// The assessment gate: the record's type and its reason codes.
bool admitted(const MdsRecord& r, int reasonFlag)
{
    if (!r.isOneOf(0, "BM") || !r.is(1, '0'))
        return false;
    const char reason[3] = {r.item(259), r.item(260), '\0'};
    auto reasonIs = [&](const char* code) { return std::strcmp(reason, code) == 0; };

    if (reasonIs("01") || reasonIs("02") || reasonIs("03") || reasonIs("04"))
        return true;
    if ((reasonIs("05") || reasonIs("10")) && reasonFlag == 1)
        return true;
    // This code admits a record whatever its two-character reason is, so reason 05 with flag 0
    // still passes when item 261 is '1'.
    if (r.isOneOf(261, "1234578"))
        return true;
    return reasonIs("00") && r.isOneOf(261, "6 ");
}

bool cmiTableFilled(const double* cmiTable)
{
    // The negated comparison also turns down NaN, and index 0 is checked although no group uses
    // it.
    for (int k = 0; k < kCmiTableSize; ++k)
        if (!(cmiTable[k] > kNoCmi))
            return false;
    return true;
}

void copyCode(char* out, const char* code)
{
    std::strcpy(out, code);
}

} // namespace

extern "C" int RugCalc(const char* mdsRecord, const char* payer, const char* model, int reasonFlag,
                       const double* cmiTable, char* group1, char* group2, int* index1, int* index2,
                       double* cmi1, double* cmi2, int* adlScore, int* cognitiveScore,
                       char* modelCode, char* version, int* status)
{
    const RugPayer payerType = ParseRugPayer(payer);
    const RugModel modelType = ParseRugModel(model);

    // BC1 stands until a placement replaces it. Statuses 1, 2, 3 and 5 keep it and leave both cmi
    // values and both scores as the caller set them.
    copyCode(group1, RugGroupCode(BC1));
    copyCode(group2, RugGroupCode(BC1));
    *index1 = BC1;
    *index2 = BC1;
    copyCode(modelCode, RugModelCode(modelType));
    copyCode(version, "1.00");
    *status = 0;

    if (payerType == RugPayer::Invalid) {
        *status = 1;
        return 1;
    }
    if (modelType == RugModel::Invalid) {
        *status = 2;
        return 1;
    }
    if (reasonFlag != 0 && reasonFlag != 1) {
        *status = 3;
        return 1;
    }

    if (mdsRecord == nullptr || !admitted(MdsRecord(mdsRecord), reasonFlag)) {
        copyCode(group1, "   ");
        copyCode(group2, "   ");
        *index1 = 0;
        *index2 = 0;
        *cmi1 = 0.0;
        *cmi2 = 0.0;
        *adlScore = 0;
        *cognitiveScore = 0;
        copyCode(modelCode, "  ");
        *status = 4;
        return 1;
    }
    if (cmiTable == nullptr || !cmiTableFilled(cmiTable)) {
        *status = 5;
        return 1;
    }

    const MdsRecord record(mdsRecord);
    *adlScore = 0;
    *cognitiveScore = 0;
    // A record that fails here returns 1 with status 0, so callers must look at the return value,
    // not at the status alone.
    if (!ValidateMdsItems(record))
        return 1;

    const RugScores scores = ScoreMdsRecord(record, payerType == RugPayer::Medicare);
    const RugPlacement placement = PlaceResident(scores, modelType, cmiTable);
    copyCode(group1, RugGroupCode(placement.index1));
    copyCode(group2, RugGroupCode(placement.index2));
    *index1 = placement.index1;
    *index2 = placement.index2;
    *cmi1 = placement.cmi1;
    *cmi2 = placement.cmi2;
    *adlScore = scores.adlScore;
    *cognitiveScore = scores.cognitiveScore;
    return 0;
}
