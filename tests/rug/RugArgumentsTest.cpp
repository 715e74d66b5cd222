// Argument checks, the assessment gate and the CMI check of RugCalc, with
// the outputs each refusal leaves.
#include "RugCalc.h"
#include "RugTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Outputs prefilled with values the routine never produces, so that a test
// sees which ones it left alone.
RugResult CallOverSentinels(const char* record, const char* payer, const char* model, int reasonFlag,
                            const double* cmi)
{
    // The filler strings have the lengths of the real outputs: three characters for a group, two
    // for the model code, four for the version. The return value goes into r.result, so that field
    // needs no filler.
    RugResult r;
    std::strcpy(r.group1, "zzz");
    std::strcpy(r.group2, "zzz");
    r.index1 = r.index2 = -7;
    r.cmi1 = r.cmi2 = 12.5;
    r.adlScore = r.cognitiveScore = 77;
    std::strcpy(r.modelCode, "zz");
    std::strcpy(r.version, "zzzz");
    r.status = -7;
    r.result = RugCalc(record, payer, model, reasonFlag, cmi, r.group1, r.group2, &r.index1, &r.index2,
                       &r.cmi1, &r.cmi2, &r.adlScore, &r.cognitiveScore, r.modelCode, r.version,
                       &r.status);
    return r;
}

// BC1 with index 58 is the default group, written before the argument checks, so an early refusal
// returns it instead of the filler. The model code is a parameter because it depends on the model
// passed in: "" for an unknown model, "07" for "44".
void ExpectDefaultsOnly(const RugResult& r, const char* modelCode)
{
    EXPECT_STREQ(r.group1, "BC1");
    EXPECT_STREQ(r.group2, "BC1");
    EXPECT_EQ(r.index1, 58);
    EXPECT_EQ(r.index2, 58);
    EXPECT_STREQ(r.modelCode, modelCode);
    EXPECT_STREQ(r.version, "1.00");
}

// Compares with the filler of CallOverSentinels: 12.5 for the CMI values and 77 for the scores. It
// holds for statuses 1, 2, 3 and 5, but not for a refused record or a failed character check,
// which both zero the scores.
void ExpectScoresUntouched(const RugResult& r)
{
    EXPECT_EQ(r.cmi1, 12.5);
    EXPECT_EQ(r.cmi2, 12.5);
    EXPECT_EQ(r.adlScore, 77);
    EXPECT_EQ(r.cognitiveScore, 77);
}

struct ArgumentCase
{
    const char* payer;
    const char* model;
    int reasonFlag;
    int status;  // -1: classified
    const char* modelCode;
};

TEST(RugCalcArguments, StatusOfEachArgumentInCheckOrder)
{
    // Rows with several bad arguments prove the order of the checks. "XCARE", "99" and 5 are all
    // wrong, yet the status is 1; with "MCARE" in front the same call gives 2. The payer
    // comparison ignores case but not length, so "mcare" is accepted and "MCARE " with a trailing
    // space is refused.
    const ArgumentCase cases[] = {
        {"XCARE", "99", 5, 1, ""},   // payer is checked before the model and the flag
        {"XCARE", "53", 0, 1, "09"}, // the model code is set before the checks
        {"MCARE ", "44", 0, 1, "07"},
        {"", "44", 0, 1, "07"},
        {nullptr, "44", 0, 1, "07"},
        {"MCARE", "99", 5, 2, ""},   // then the model, before the flag
        {"OTHER", "4", 0, 2, ""},
        {"OTHER", "440", 0, 2, ""},
        {"OTHER", "", 0, 2, ""},
        {"OTHER", nullptr, 0, 2, ""},
        {"OTHER", "44", 2, 3, "07"},
        {"OTHER", "44", -1, 3, "07"},
        {"mcare", "53", 0, -1, "09"},
        {"Other", "34", 1, -1, "08"},
        {"oThEr", "44", 0, -1, "07"},
    };
    const MdsRecordBuilder record;
    const CmiTable cmi = UniformCmi();
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(std::string(c.payer ? c.payer : "(null)") + "/" + (c.model ? c.model : "(null)") + "/"
                     + std::to_string(c.reasonFlag));
        const RugResult r = CallOverSentinels(record.c_str(), c.payer, c.model, c.reasonFlag, cmi.data());
        if (c.status < 0) {
            EXPECT_EQ(r.result, 0);
            EXPECT_EQ(r.status, 0);
            EXPECT_STREQ(r.group1, "PA1");
            EXPECT_STREQ(r.modelCode, c.modelCode);
            continue;
        }
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.status, c.status);
        ExpectDefaultsOnly(r, c.modelCode);
        ExpectScoresUntouched(r);
    }
}

TEST(RugCalcArguments, BadFlagGivesStatus3EvenForAValidRecord)
{
    const MdsRecordBuilder record;
    const RugResult r = Classify(record, "44", "OTHER", 2);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.result, 1);
    EXPECT_STREQ(r.group1, "BC1");
}

struct GateCase
{
    const char* type;
    const char* reason;
    char secondReason;
    int reasonFlag;
    bool admitted;
};

TEST(RugCalcGate, AdmitsByTypeReasonCodeSecondReasonAndFlag)
{
    // Reason codes "01" to "04" are admitted without help. "05", "06", "10" and "99" need a second
    // reason '1' to '5', '7' or '8', while '6' or a blank leaves the decision to the flag, as "05"
    // with a blank shows: refused with flag 0, admitted with flag 1. "00" is admitted with '6' or
    // a blank. A code that is not two digits, such as "1 ", is refused even with flag 1.
    const GateCase cases[] = {
        {"B0", "01", ' ', 0, true},  {"M0", "01", ' ', 0, true},  {"C0", "01", ' ', 0, false},
        {"B1", "01", ' ', 0, false}, {"b0", "01", ' ', 0, false}, {"m0", "01", ' ', 0, false},
        {"B0", "02", ' ', 0, true},  {"B0", "03", ' ', 0, true},  {"B0", "04", '6', 0, true},
        {"B0", "05", ' ', 0, false}, {"B0", "05", ' ', 1, true},  {"B0", "10", ' ', 0, false},
        {"B0", "10", '6', 1, true},  {"B0", "05", '1', 0, true},  {"B0", "05", '2', 0, true},
        {"B0", "05", '3', 0, true},  {"B0", "05", '4', 0, true},  {"B0", "05", '5', 0, true},
        {"B0", "05", '7', 0, true},  {"B0", "05", '8', 0, true},  {"B0", "05", '6', 0, false},
        {"B0", "00", '6', 0, true},  {"B0", "00", ' ', 0, true},  {"B0", "00", '9', 0, false},
        {"B0", "00", '\0', 0, false}, {"B0", "06", '6', 0, false}, {"B0", "06", ' ', 0, false},
        {"B0", "06", '1', 0, true},  {"B0", "06", '8', 1, true},  {"B0", "99", '7', 0, true},
        {"B0", "1 ", ' ', 1, false}, {"B0", " 1", ' ', 0, false},
    };
    const CmiTable cmi = UniformCmi();
    for (const GateCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " reason \"" + c.reason + "\" second '" + c.secondReason
                     + "' flag " + std::to_string(c.reasonFlag));
        MdsRecordBuilder record;
        // The three fields do not overlap: the type takes offsets 0 and 1, the reason code 259 and
        // 260, the second reason code 261.
        record.set(0, c.type).set(259, c.reason).set(261, c.secondReason);
        const RugResult r = CallOverSentinels(record.c_str(), "OTHER", "44", c.reasonFlag, cmi.data());
        if (c.admitted) {
            EXPECT_EQ(r.result, 0);
            EXPECT_EQ(r.status, 0);
            continue;
        }
        // A refused record is blanked instead of getting the default group: spaces, zeros and
        // index 0. Even the model code "07", already known for model "44", is replaced by two
        // spaces; the version stays.
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.status, 4);
        EXPECT_STREQ(r.group1, "   ");
        EXPECT_STREQ(r.group2, "   ");
        EXPECT_EQ(r.index1, 0);
        EXPECT_EQ(r.index2, 0);
        EXPECT_EQ(r.cmi1, 0.0);
        EXPECT_EQ(r.cmi2, 0.0);
        EXPECT_EQ(r.adlScore, 0);
        EXPECT_EQ(r.cognitiveScore, 0);
        EXPECT_STREQ(r.modelCode, "  ");
        EXPECT_STREQ(r.version, "1.00");
    }
}

// The outcome is result 1 with status 0, the same pair as for any other failed character. A caller
// must therefore look at the result as well, since status 0 alone does not mean that the record
// was classified.
TEST(RugCalcGate, SecondReasonOutsideTheCharacterSetPassesTheGateButFailsTheCheck)
{
    MdsRecordBuilder record;
    record.set(261, '9');  // reason "01" admits whatever the second reason code
    const RugResult r = Classify(record);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_STREQ(r.group1, "BC1");
}

// The table is made bad on purpose. Were the CMI check to run before the gate, the status would be
// 5 instead of 4.
TEST(RugCalcGate, RefusedRecordGetsStatus4WhateverTheCmiTableHolds)
{
    MdsRecordBuilder record;
    record.set(0, 'X');
    CmiTable cmi = UniformCmi();
    cmi[0] = kNoCmi;
    EXPECT_EQ(Classify(record, "44", "OTHER", 0, cmi).status, 4);
}

TEST(RugCalcCmiCheck, EveryEntryMustBeAboveNoValue)
{
    struct CmiCase
    {
        int index;
        double value;
        bool accepted;
    };
    // The bound itself is refused and -9998.99 is accepted, so the comparison is strict. NaN
    // compares false with every number, so the check has to ask whether a value is above the
    // bound; asking whether it is at or below the bound would let NaN through.
    const CmiCase cases[] = {
        {0, kNoCmi, false},
        {58, kNoCmi, false},
        {30, -10000.0, false},
        {57, std::numeric_limits<double>::quiet_NaN(), false},
        {57, -std::numeric_limits<double>::infinity(), false},
        {57, -9998.99, true},
        {0, 0.0, true},
    };
    const MdsRecordBuilder record;
    for (const CmiCase& c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.index) + " = " + std::to_string(c.value));
        // A fresh table per case keeps the entry under test the sole one that differs from the
        // uniform values.
        CmiTable cmi = UniformCmi();
        cmi[c.index] = c.value;
        const RugResult r = CallOverSentinels(record.c_str(), "OTHER", "34", 0, cmi.data());
        if (c.accepted) {
            EXPECT_EQ(r.result, 0);
            EXPECT_EQ(r.status, 0);
            continue;
        }
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.status, 5);
        ExpectDefaultsOnly(r, "08");
        ExpectScoresUntouched(r);
    }
}

TEST(RugCalcCmiCheck, MissingTableGivesStatus5)
{
    const MdsRecordBuilder record;
    const RugResult r = CallOverSentinels(record.c_str(), "OTHER", "34", 0, nullptr);
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.result, 1);
}

// Together with the CMI refusal this fixes the order of work: the scores are zeroed after the CMI
// check has passed and before the characters are checked, while the CMI outputs are written later
// still. That is why 12.5 survives here and 77 does not.
TEST(RugCalcCharacterCheck, FailureKeepsDefaultGroupsAndCmiAndZeroesScores)
{
    MdsRecordBuilder record;
    record.set(417, '2');
    const CmiTable cmi = UniformCmi();
    const RugResult r = CallOverSentinels(record.c_str(), "MCARE", "53", 0, cmi.data());
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.status, 0);
    ExpectDefaultsOnly(r, "09");
    EXPECT_EQ(r.cmi1, 12.5);
    EXPECT_EQ(r.cmi2, 12.5);
    EXPECT_EQ(r.adlScore, 0);
    EXPECT_EQ(r.cognitiveScore, 0);
}

TEST(RugCalcOutputs, ClassifiedRecordFillsEveryOutput)
{
    const MdsRecordBuilder record;
    CmiTable cmi = UniformCmi();
    // PA1 gets a value below the uniform ones and is still reported as group2, because at ADL 4
    // this record is offered no other group. The exact comparison with 0.46 works because the
    // table value comes through without arithmetic.
    cmi[PA1] = 0.46;
    const RugResult r = CallOverSentinels(record.c_str(), "OTHER", "44", 0, cmi.data());
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_STREQ(r.group1, "PA1");
    EXPECT_STREQ(r.group2, "PA1");
    EXPECT_EQ(r.index1, 57);
    EXPECT_EQ(r.index2, 57);
    EXPECT_EQ(r.cmi1, 0.46);
    EXPECT_EQ(r.cmi2, 0.46);
    EXPECT_EQ(r.adlScore, 4);
    EXPECT_EQ(r.cognitiveScore, 0);
    EXPECT_STREQ(r.modelCode, "07");
    EXPECT_STREQ(r.version, "1.00");
}

TEST(RugCalcOutputs, NoGroupBelowAdl4LeavesDefaultGroupAndNoCmi)
{
    // Zero self-performance and support characters pass the check but score 0.
    MdsRecordBuilder record;
    // Two of the four ADL items now score 0 and the other two still score 1, which gives 2. Those
    // two lie at 516 and 518, behind the zero characters, so items are read by offset and a zero
    // does not end the reading. The result stays 0: finding no group is not a failure.
    record.set(502, '\0').set(503, '\0').set(504, '\0').set(505, '\0');
    const RugResult r = Classify(record);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.adlScore, 2);
    EXPECT_STREQ(r.group1, "BC1");
    EXPECT_STREQ(r.group2, "BC1");
    EXPECT_EQ(r.index1, 58);
    EXPECT_EQ(r.cmi1, kNoCmi);
    EXPECT_EQ(r.cmi2, kNoCmi);
}

} // namespace
