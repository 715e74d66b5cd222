// The offering sequence of the three models: which group a resident reaches
// first, at each ADL boundary, and which one has the highest CMI.
#include "RugTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using RecordSetup = std::function<void(MdsRecordBuilder&)>;

// The second discipline has three days but no minutes. Ultra high needs 720 minutes in total, one
// discipline on five days and a second on at least three, and the days are counted without regard
// to the minutes.
const RecordSetup kUltraHigh = [](MdsRecordBuilder& r) { r.therapy(720, '5', 0, '3'); };
const RecordSetup kVeryHigh = [](MdsRecordBuilder& r) { r.therapy(500, '5'); };
const RecordSetup kHigh = [](MdsRecordBuilder& r) { r.therapy(325, '5'); };
// At 150 minutes the record reaches the medium level but not the 325 minutes of the high level.
// The five days may come from several disciplines together; here one supplies them.
const RecordSetup kMedium = [](MdsRecordBuilder& r) { r.therapy(150, '5'); };
// The low level needs two nursing rehabilitation services on six days besides the 45 minutes and
// three days, hence 854 and 856. With fewer than 150 minutes the medium level stays out of reach.
const RecordSetup kLow = [](MdsRecordBuilder& r) { r.therapy(45, '3').set(854, '6').set(856, '6'); };
const RecordSetup kExtensive = [](MdsRecordBuilder& r) { r.set(810, '1'); };
const RecordSetup kSpecialCare = [](MdsRecordBuilder& r) { r.set(809, '1'); };
const RecordSetup kClinicallyComplex = [](MdsRecordBuilder& r) { r.set(624, '1'); };
// Three of the mood items 454 to 469 are set, the smallest number that counts as depression.
const RecordSetup kDepression = [](MdsRecordBuilder& r) { r.set(454, "111"); };
// These two values give a cognitive score of 3, the lowest that counts as impaired cognition.
const RecordSetup kImpairedCognition = [](MdsRecordBuilder& r) { r.set(418, '1').set(425, '2'); };
const RecordSetup kBehaviour = [](MdsRecordBuilder& r) { r.set(472, '2'); };
// Two services are the minimum. They must not come from the same pair, since 852 with 853 or 855
// with 857 would count once.
const RecordSetup kNursingRehab = [](MdsRecordBuilder& r) { r.set(854, '6').set(856, '6'); };

// The setups are captured by value, so the returned function stays valid after the parameters are
// gone. The second setup runs last and wins where both write the same offset.
RecordSetup Both(RecordSetup a, RecordSetup b)
{
    return [a, b](MdsRecordBuilder& r) {
        a(r);
        b(r);
    };
}

// The ADL values are written first, so a setup can override them. The callers compare adlScore
// with the requested value and so notice a setup that shifts the score by accident.
MdsRecordBuilder Record(int adl, const RecordSetup& setup)
{
    MdsRecordBuilder record;
    record.adl(adl);
    setup(record);
    return record;
}

struct ModelCase
{
    const char* name;
    RecordSetup setup;
    int adl;
    const char* group34;
    const char* group44;
    const char* group53;
};

void ExpectGroup1PerModel(const std::vector<ModelCase>& cases)
{
    for (const ModelCase& c : cases) {
        const MdsRecordBuilder record = Record(c.adl, c.setup);
        // The expected groups are paired with kAllModels by position, so that array must list the
        // models in the order 34, 44, 53.
        const char* expected[] = {c.group34, c.group44, c.group53};
        for (int m = 0; m < 3; ++m) {
            const RugResult r = Classify(record, kAllModels[m]);
            EXPECT_EQ(r.adlScore, c.adl) << c.name;
            EXPECT_EQ(Group1(r), expected[m]) << c.name << " ADL " << c.adl << " model " << kAllModels[m];
            EXPECT_STREQ(r.group2, r.group1) << "equal CMI values keep the first group";
        }
    }
}

TEST(RugRehabGroups, AdlBandsOfEachLevelPerModel)
{
    // The rows sit on both sides of the ADL borders. Model 34 ignores the therapy level and splits
    // at 9/10, 13/14 and 16/17. Models 44 and 53 split by level: ultra and very high at 8/9 and
    // 15/16, high at 7/8 and 12/13, medium at 7/8 and 14/15, low at 13/14. ADL 9 with ultra high
    // therapy is thus RAA in model 34 but RUB in the others.
    ExpectGroup1PerModel({
        {"ultra high", kUltraHigh, 4, "RAA", "RUA", "RUA"},
        {"ultra high", kUltraHigh, 8, "RAA", "RUA", "RUA"},
        {"ultra high", kUltraHigh, 9, "RAA", "RUB", "RUB"},
        {"ultra high", kUltraHigh, 10, "RAB", "RUB", "RUB"},
        {"ultra high", kUltraHigh, 13, "RAB", "RUB", "RUB"},
        {"ultra high", kUltraHigh, 14, "RAC", "RUB", "RUB"},
        {"ultra high", kUltraHigh, 15, "RAC", "RUB", "RUB"},
        {"ultra high", kUltraHigh, 16, "RAC", "RUC", "RUC"},
        {"ultra high", kUltraHigh, 17, "RAD", "RUC", "RUC"},
        {"ultra high", kUltraHigh, 18, "RAD", "RUC", "RUC"},
        {"very high", kVeryHigh, 4, "RAA", "RVA", "RVA"},
        {"very high", kVeryHigh, 8, "RAA", "RVA", "RVA"},
        {"very high", kVeryHigh, 9, "RAA", "RVB", "RVB"},
        {"very high", kVeryHigh, 15, "RAC", "RVB", "RVB"},
        {"very high", kVeryHigh, 16, "RAC", "RVC", "RVC"},
        {"very high", kVeryHigh, 18, "RAD", "RVC", "RVC"},
        {"high", kHigh, 4, "RAA", "RHA", "RHA"},
        {"high", kHigh, 7, "RAA", "RHA", "RHA"},
        {"high", kHigh, 8, "RAA", "RHB", "RHB"},
        {"high", kHigh, 12, "RAB", "RHB", "RHB"},
        {"high", kHigh, 13, "RAB", "RHC", "RHC"},
        {"high", kHigh, 18, "RAD", "RHC", "RHC"},
        {"medium", kMedium, 4, "RAA", "RMA", "RMA"},
        {"medium", kMedium, 7, "RAA", "RMA", "RMA"},
        {"medium", kMedium, 8, "RAA", "RMB", "RMB"},
        {"medium", kMedium, 14, "RAC", "RMB", "RMB"},
        {"medium", kMedium, 15, "RAC", "RMC", "RMC"},
        {"medium", kMedium, 18, "RAD", "RMC", "RMC"},
        {"low", kLow, 4, "RAA", "RLA", "RLA"},
        {"low", kLow, 13, "RAB", "RLA", "RLA"},
        {"low", kLow, 14, "RAC", "RLB", "RLB"},
        {"low", kLow, 18, "RAD", "RLB", "RLB"},
    });
}

TEST(RugRehabGroups, ExtensiveServicesWithAdl7GiveXGroupsInModel53Only)
{
    // From ADL 7 on, model 34 offers the extensive services group before rehabilitation, model 44
    // keeps its plain rehabilitation group, and model 53 has combined groups. Those split at 15/16
    // for ultra and very high, 12/13 for high and 14/15 for medium; low has the single group RLX.
    // At ADL 6 the extensive services change nothing, and model 34 gives RAA, so its
    // rehabilitation groups come before the SSA that such a resident gets without therapy.
    ExpectGroup1PerModel({
        {"ultra high", Both(kUltraHigh, kExtensive), 6, "RAA", "RUA", "RUA"},
        {"ultra high", Both(kUltraHigh, kExtensive), 7, "SE1", "RUA", "RUL"},
        {"ultra high", Both(kUltraHigh, kExtensive), 15, "SE1", "RUB", "RUL"},
        {"ultra high", Both(kUltraHigh, kExtensive), 16, "SE1", "RUC", "RUX"},
        {"ultra high", Both(kUltraHigh, kExtensive), 18, "SE1", "RUC", "RUX"},
        {"very high", Both(kVeryHigh, kExtensive), 7, "SE1", "RVA", "RVL"},
        {"very high", Both(kVeryHigh, kExtensive), 15, "SE1", "RVB", "RVL"},
        {"very high", Both(kVeryHigh, kExtensive), 16, "SE1", "RVC", "RVX"},
        {"high", Both(kHigh, kExtensive), 7, "SE1", "RHA", "RHL"},
        {"high", Both(kHigh, kExtensive), 12, "SE1", "RHB", "RHL"},
        {"high", Both(kHigh, kExtensive), 13, "SE1", "RHC", "RHX"},
        {"medium", Both(kMedium, kExtensive), 7, "SE1", "RMA", "RML"},
        {"medium", Both(kMedium, kExtensive), 14, "SE1", "RMB", "RML"},
        {"medium", Both(kMedium, kExtensive), 15, "SE1", "RMC", "RMX"},
        {"low", Both(kLow, kExtensive), 7, "SE1", "RLA", "RLX"},
        {"low", Both(kLow, kExtensive), 18, "SE1", "RLB", "RLX"},
    });
}

struct AllModelsCase
{
    const char* name;
    RecordSetup setup;
    int adl;
    const char* group;
};

// For residents without a rehabilitation level the three models must agree, so one expected group
// serves them all.
void ExpectGroup1InEveryModel(const std::vector<AllModelsCase>& cases)
{
    for (const AllModelsCase& c : cases) {
        const MdsRecordBuilder record = Record(c.adl, c.setup);
        for (const char* model : kAllModels) {
            const RugResult r = Classify(record, model);
            EXPECT_EQ(r.adlScore, c.adl) << c.name;
            EXPECT_EQ(Group1(r), c.group) << c.name << " ADL " << c.adl << " model " << model;
        }
    }
}

TEST(RugNonRehabGroups, ExtensiveServices)
{
    // A local variable, so the lambdas below have to capture it, while kImpairedCognition is at
    // namespace scope and needs no capture. The lambdas run before this function returns, which
    // keeps the capture by reference valid.
    const RecordSetup cc = kClinicallyComplex;
    // Below ADL 7 a resident with extensive services drops to SSA. From 7 on the group follows the
    // count in the case names: 0 or 1 gives SE1, 2 or 3 gives SE2, 4 or 5 gives SE3. Item 810
    // qualifies a resident without adding to the count, so 810 with special care and clinically
    // complex is 2, hence SE2. Item 718 also makes eating score 3, so the ADL check holds because
    // the builder's record for ADL 10 has that eating score already.
    ExpectGroup1InEveryModel({
        {"ADL 4", kExtensive, 4, "SSA"},
        {"ADL 5", kExtensive, 5, "SSA"},
        {"ADL 6", kExtensive, 6, "SSA"},
        {"ADL 7", kExtensive, 7, "SE1"},
        {"ADL 18", kExtensive, 18, "SE1"},
        {"804: count 1", [](auto& r) { r.set(804, '1'); }, 10, "SE1"},
        {"718 and 804: count 2", [](auto& r) { r.set(718, "1").set(804, '1'); }, 10, "SE2"},
        {"count 3", [&](auto& r) { r.set(718, '1').set(804, '1'); cc(r); }, 10, "SE2"},
        {"count 4", [&](auto& r) { r.set(718, '1').set(804, '1').set(809, '1'); cc(r); }, 10, "SE3"},
        {"count 5", [&](auto& r) { r.set(718, '1').set(804, '1').set(809, '1'); cc(r); kImpairedCognition(r); }, 10, "SE3"},
        {"810 with special care and clinically complex", [&](auto& r) { r.set(810, '1').set(809, '1'); cc(r); }, 10, "SE2"},
        {"811 with impaired cognition", [](auto& r) { r.set(811, '1'); kImpairedCognition(r); }, 10, "SE1"},
        {"813", [](auto& r) { r.set(813, '1'); }, 17, "SE1"},
    });
}

TEST(RugNonRehabGroups, SpecialCareClinicallyComplexCognitionBehaviourPhysical)
{
    const RecordSetup depressed = Both(kClinicallyComplex, kDepression);
    // Special care below ADL 7 falls to the clinically complex groups, with depression still
    // turning the final 1 into 2. Nursing rehabilitation does the same for the cognition,
    // behaviour and physical groups. Cognition and behaviour end at ADL 10, so at 11 both
    // residents land in PD1. The physical groups split at 5/6, 8/9, 10/11 and 15/16 and cover the
    // whole range from 4 to 18, which is why a score of at least 4 finds a group.
    ExpectGroup1InEveryModel({
        {"special care", kSpecialCare, 4, "CA1"},
        {"special care", kSpecialCare, 6, "CA1"},
        {"special care", kSpecialCare, 7, "SSA"},
        {"special care", kSpecialCare, 14, "SSA"},
        {"special care", kSpecialCare, 15, "SSB"},
        {"special care", kSpecialCare, 16, "SSB"},
        {"special care", kSpecialCare, 17, "SSC"},
        {"special care", kSpecialCare, 18, "SSC"},
        {"special care, depressed", Both(kSpecialCare, kDepression), 5, "CA2"},
        {"clinically complex", kClinicallyComplex, 4, "CA1"},
        {"clinically complex", kClinicallyComplex, 11, "CA1"},
        {"clinically complex", kClinicallyComplex, 12, "CB1"},
        {"clinically complex", kClinicallyComplex, 16, "CB1"},
        {"clinically complex", kClinicallyComplex, 17, "CC1"},
        {"clinically complex", kClinicallyComplex, 18, "CC1"},
        {"depressed", depressed, 11, "CA2"},
        {"depressed", depressed, 12, "CB2"},
        {"depressed", depressed, 17, "CC2"},
        {"depression alone", kDepression, 12, "PD1"},
        {"impaired cognition", kImpairedCognition, 4, "IA1"},
        {"impaired cognition", kImpairedCognition, 5, "IA1"},
        {"impaired cognition", kImpairedCognition, 6, "IB1"},
        {"impaired cognition", kImpairedCognition, 10, "IB1"},
        {"impaired cognition", kImpairedCognition, 11, "PD1"},
        {"impaired, nursing rehab", Both(kImpairedCognition, kNursingRehab), 5, "IA2"},
        {"impaired, nursing rehab", Both(kImpairedCognition, kNursingRehab), 6, "IB2"},
        {"behaviour", kBehaviour, 4, "BA1"},
        {"behaviour", kBehaviour, 5, "BA1"},
        {"behaviour", kBehaviour, 6, "BB1"},
        {"behaviour", kBehaviour, 10, "BB1"},
        {"behaviour", kBehaviour, 11, "PD1"},
        {"behaviour, nursing rehab", Both(kBehaviour, kNursingRehab), 4, "BA2"},
        {"behaviour, nursing rehab", Both(kBehaviour, kNursingRehab), 10, "BB2"},
        {"cognition before behaviour", Both(kImpairedCognition, kBehaviour), 6, "IB1"},
        {"physical", [](auto&) {}, 4, "PA1"},
        {"physical", [](auto&) {}, 5, "PA1"},
        {"physical", [](auto&) {}, 6, "PB1"},
        {"physical", [](auto&) {}, 8, "PB1"},
        {"physical", [](auto&) {}, 9, "PC1"},
        {"physical", [](auto&) {}, 10, "PC1"},
        {"physical", [](auto&) {}, 11, "PD1"},
        {"physical", [](auto&) {}, 15, "PD1"},
        {"physical", [](auto&) {}, 16, "PE1"},
        {"physical", [](auto&) {}, 18, "PE1"},
        {"physical, nursing rehab", kNursingRehab, 5, "PA2"},
        {"physical, nursing rehab", kNursingRehab, 8, "PB2"},
        {"physical, nursing rehab", kNursingRehab, 10, "PC2"},
        {"physical, nursing rehab", kNursingRehab, 15, "PD2"},
        {"physical, nursing rehab", kNursingRehab, 16, "PE2"},
        {"one nursing rehab service", [](auto& r) { r.set(854, '6'); }, 16, "PE1"},
    });
}

struct CmiCase
{
    const char* name;
    std::vector<std::pair<int, double>> cmi;  // entries that differ from 1.0
    int index1;
    double cmi1;
    int index2;
    double cmi2;
};

TEST(RugCmi, Group2IsTheOfferedGroupWithTheHighestCmiEarliestOnATie)
{
    // Ultra high at ADL 10 in model 44 is offered RUB, RVB, RHB, RMB and PC1.
    const MdsRecordBuilder record = Record(10, kUltraHigh);
    // Group2 changes only for a strictly higher value. In the tie case RUB starts with 1.0, RVB
    // replaces it with 2.0, and RMB with an equal 2.0 does not replace RVB. With negative values
    // the best moves from -3.0 to -2.0 and ends at PC1 with -1.0, so the search must not start
    // from zero.
    const CmiCase cases[] = {
        {"equal values", {}, RUB, 1.0, RUB, 1.0},
        {"later group higher", {{RVB, 2.0}}, RUB, 1.0, RVB, 2.0},
        {"tie between later groups", {{RVB, 2.0}, {RMB, 2.0}}, RUB, 1.0, RVB, 2.0},
        {"last offered highest", {{RVB, 2.0}, {PC1, 3.0}}, RUB, 1.0, PC1, 3.0},
        {"first group lowest", {{RUB, 0.5}}, RUB, 0.5, RVB, 1.0},
        {"first group highest", {{RUB, 5.0}, {PC1, 4.0}}, RUB, 5.0, RUB, 5.0},
        {"groups not offered do not count", {{SSA, 9.0}, {RUA, 9.0}, {PC2, 9.0}}, RUB, 1.0, RUB, 1.0},
        {"negative values", {{RUB, -3.0}, {RVB, -2.0}, {RHB, -2.5}, {RMB, -4.0}, {PC1, -1.0}}, RUB, -3.0, PC1, -1.0},
    };
    for (const CmiCase& c : cases) {
        CmiTable cmi = UniformCmi();
        for (auto [index, value] : c.cmi)
            cmi[index] = value;
        const RugResult r = Classify(record, "44", "OTHER", 0, cmi);
        // Index1 is the first group offered and is RUB in each case, whatever the table holds; the
        // table decides index2.
        EXPECT_EQ(r.index1, c.index1) << c.name;
        EXPECT_STREQ(r.group1, RugGroupCode(c.index1)) << c.name;
        EXPECT_EQ(r.cmi1, c.cmi1) << c.name;
        EXPECT_EQ(r.index2, c.index2) << c.name;
        EXPECT_STREQ(r.group2, RugGroupCode(c.index2)) << c.name;
        EXPECT_EQ(r.cmi2, c.cmi2) << c.name;
    }
}

TEST(RugCmi, ModelsOfferOnlyTheirOwnRehabGroups)
{
    // Rehabilitation groups carry the highest CMI values, so group2 shows
    // the best rehabilitation group a model offers at all.
    const MdsRecordBuilder record = Record(16, Both(kUltraHigh, kExtensive));
    CmiTable cmi = UniformCmi();
    // The loops rely on consecutive group indexes from RUX to RLA and from RAD to RAA. Values fall
    // as the index rises, so the group with the lowest index wins among those offered.
    for (int k = RUX; k <= RLA; ++k)
        cmi[k] = 10.0 - k * 0.1;
    for (int k = RAD; k <= RAA; ++k)
        cmi[k] = 5.0 - k * 0.1;

    const RugResult m34 = Classify(record, "34", "OTHER", 0, cmi);
    // SE1 is offered first and keeps the uniform value, while RAC, the band for ADL 16, has a
    // higher one. Groups such as RUX are worth more still but do not exist in model 34, so they
    // must not show up as group2.
    EXPECT_STREQ(m34.group1, "SE1");
    EXPECT_STREQ(m34.group2, "RAC");
    const RugResult m44 = Classify(record, "44", "OTHER", 0, cmi);
    EXPECT_STREQ(m44.group1, "RUC");
    EXPECT_STREQ(m44.group2, "RUC");
    const RugResult m53 = Classify(record, "53", "OTHER", 0, cmi);
    EXPECT_STREQ(m53.group1, "RUX");
    EXPECT_STREQ(m53.group2, "RUX");
}

TEST(RugCmi, ModelCodes)
{
    const MdsRecordBuilder record;
    EXPECT_STREQ(Classify(record, "34").modelCode, "08");
    EXPECT_STREQ(Classify(record, "44").modelCode, "07");
    EXPECT_STREQ(Classify(record, "53").modelCode, "09");
}

} // namespace
