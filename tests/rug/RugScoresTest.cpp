// The scores and flags the grouping steps use: ADL, therapy, nursing
// rehabilitation, rehabilitation levels, special care, clinically complex,
// coma, depression, cognition and behaviour.
#include "RugScores.h"
#include "RugTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Scores the record directly, without the gate or the character check. Classify takes a payer
// name, whereas here the caller states whether the payer is Medicare.
RugScores Score(const MdsRecordBuilder& record, bool medicare = false)
{
    return ScoreMdsRecord(MdsRecord(record.c_str()), medicare);
}

struct AdlItemCase
{
    char selfPerformance;
    char support;
    int score;
};

TEST(RugAdlScore, EachItemFromSelfPerformanceAndSupport)
{
    // Self-performance '-', '0' or '1' scores 1 and '2' scores 3, whatever the support. For '3',
    // '4' and '8' the support decides: '3' or '8' gives 5, and '-', '0', '1' or '2' gives 4. A
    // zero character in either place scores 0, so it is not treated like a dash.
    const AdlItemCase cases[] = {
        {'-', '0', 1}, {'0', '3', 1}, {'1', '8', 1}, {'2', '0', 3}, {'2', '8', 3},
        {'3', '-', 4}, {'3', '0', 4}, {'4', '1', 4}, {'8', '2', 4}, {'3', '3', 5},
        {'4', '8', 5}, {'8', '3', 5}, {'3', '\0', 0}, {'\0', '0', 0},
    };
    const int items[][2] = {{502, 503}, {504, 505}, {518, 519}};
    for (const auto& item : items) {
        for (const AdlItemCase& c : cases) {
            MdsRecordBuilder record;  // the other three items score 1 each
            record.set(item[0], c.selfPerformance).set(item[1], c.support);
            const RugResult r = Classify(record);
            // Stops at a refused record, since its score would say nothing about the item under
            // test.
            ASSERT_EQ(r.result, 0);
            EXPECT_EQ(r.adlScore, 3 + c.score)
                << "item " << item[0] << " '" << c.selfPerformance << "' support '" << c.support << "'";
        }
    }
}

struct EatingCase
{
    char parenteral;  // 718
    char tube;        // 719
    char calories;    // 727
    char fluid;       // 728
    char selfPerformance;
    int score;
    bool tubeFeeding;
};

TEST(RugAdlScore, EatingFromFeedingAndSelfPerformance)
{
    // Parenteral feeding scores 3 outright. A tube does so with calories '3' or '4', or with
    // calories '2' and fluid of at least '2'; otherwise self-performance decides: '-', '0' and '1'
    // give 1, '2' gives 2, and '3', '4' and '8' give 3. Calories '2' with fluid '1' thus fall back
    // to self-performance '0' and score 1. The tubeFeeding flag follows the tube route and stays
    // false for parenteral feeding.
    const EatingCase cases[] = {
        {'1', '0', '0', '0', '0', 3, false}, {'0', '1', '3', '0', '0', 3, true},
        {'0', '1', '4', '0', '-', 3, true},  {'0', '1', '2', '2', '0', 3, true},
        {'0', '1', '2', '5', '0', 3, true},  {'0', '1', '2', '1', '0', 1, false},
        {'0', '1', '1', '5', '0', 1, false}, {'0', '1', ' ', '5', '2', 2, false},
        {'0', '0', '4', '5', '0', 1, false}, {'0', '0', '0', '0', '-', 1, false},
        {'0', '0', '0', '0', '1', 1, false}, {'0', '0', '0', '0', '2', 2, false},
        {'0', '0', '0', '0', '3', 3, false}, {'0', '0', '0', '0', '4', 3, false},
        {'0', '0', '0', '0', '8', 3, false}, {'0', '0', '0', '0', '\0', 0, false},
    };
    for (const EatingCase& c : cases) {
        MdsRecordBuilder record;
        record.set(718, c.parenteral).set(719, c.tube).set(727, c.calories).set(728, c.fluid);
        record.set(516, c.selfPerformance);
        const RugScores s = Score(record);
        EXPECT_EQ(s.adlScore, 3 + c.score) << "718 " << c.parenteral << " 719 " << c.tube << " 727 "
                                           << c.calories << " 728 " << c.fluid << " eating "
                                           << c.selfPerformance;
        EXPECT_EQ(s.tubeFeeding, c.tubeFeeding);
    }
}

TEST(RugAdlScore, BuilderReachesEveryScoreFrom4To18)
{
    // The limits come from the items: four times 1 is 4, and three items at 5 plus eating at 3 is
    // 18.
    for (int adl = 4; adl <= 18; ++adl) {
        MdsRecordBuilder record;
        record.adl(adl);
        EXPECT_EQ(Classify(record).adlScore, adl);
    }
}

// A dash counts as the lowest score, not as a missing value, so the four items still add up to 4
// and the record reaches a group in the three models.
TEST(RugAdlScore, AllSelfPerformancesDashScore4AndReachPA)
{
    MdsRecordBuilder record;
    record.set(502, '-').set(504, '-').set(518, '-').set(516, '-');
    record.set(503, '-').set(505, '-').set(519, '-');
    for (const char* model : kAllModels) {
        const RugResult r = Classify(record, model);
        EXPECT_EQ(r.adlScore, 4);
        EXPECT_EQ(Group1(r), "PA1") << model;
    }
}

TEST(RugTherapy, MinutesDaysAndDisciplineCounts)
{
    MdsRecordBuilder record;
    // Dashes in the minutes count as 0, so the total is 120 + 0 + 45 = 165, while the days still
    // add up to 5 + 3 + 2 = 10. A discipline with five days is also one with three days, which
    // makes the counts 1 and 2.
    record.therapy(120, '5', 0, '3', 45, '2').set(827, "----");
    const RugScores s = Score(record);
    EXPECT_EQ(s.totalMinutes, 165);
    EXPECT_EQ(s.totalDays, 10);
    EXPECT_EQ(s.fiveDayDisciplines, 1);
    EXPECT_EQ(s.threeDayDisciplines, 2);

    MdsRecordBuilder dashes;
    // Days sit at 821, 826 and 831, with the minutes of the same discipline in the four characters
    // after each. The first discipline is unknown in both fields and adds nothing, so the totals
    // come from the second.
    dashes.set(821, '-').set(822, "----").set(826, '7').set(827, "0999").set(831, '0');
    const RugScores d = Score(dashes);
    EXPECT_EQ(d.totalMinutes, 999);
    EXPECT_EQ(d.totalDays, 7);
    EXPECT_EQ(d.fiveDayDisciplines, 1);
    EXPECT_EQ(d.threeDayDisciplines, 1);
}

struct ServicesCase
{
    std::vector<std::pair<int, char>> items;
    int sixDay;
    int twoDay;
};

TEST(RugNursingRehab, SixDayAndTwoDayServices)
{
    // 852 with 853, 855 with 857 and 563 with 564 are pairs that count once; the six others count
    // singly, so the maximum is 3 + 6 = 9. A service needs six days for the first count and two
    // for the second, hence '5' gives 0 and 1. Items 563 and 564 hold yes or no, and a yes counts
    // for both.
    const ServicesCase cases[] = {
        {{}, 0, 0},
        {{{852, '6'}}, 1, 1},
        {{{852, '6'}, {853, '7'}}, 1, 1},  // the pair counts once
        {{{855, '7'}, {857, '6'}}, 1, 1},
        {{{852, '6'}, {855, '6'}}, 2, 2},
        {{{854, '6'}}, 1, 1}, {{{856, '7'}}, 1, 1}, {{{858, '6'}}, 1, 1},
        {{{859, '6'}}, 1, 1}, {{{860, '6'}}, 1, 1}, {{{861, '7'}}, 1, 1},
        {{{563, '1'}}, 1, 1},
        {{{563, '1'}, {564, '1'}}, 1, 1},
        {{{852, '5'}}, 0, 1}, {{{854, '2'}}, 0, 1}, {{{854, '1'}}, 0, 0},
        {{{853, '2'}, {857, '3'}, {861, '4'}}, 0, 3},
        {{{852, '7'}, {853, '7'}, {854, '7'}, {855, '7'}, {856, '7'}, {857, '7'}, {858, '7'},
          {859, '7'}, {860, '7'}, {861, '7'}, {563, '1'}, {564, '1'}},
         9, 9},
    };
    for (const ServicesCase& c : cases) {
        MdsRecordBuilder record;
        std::string trace;
        for (auto [offset, value] : c.items) {
            record.set(offset, value);
            trace += std::to_string(offset) + "=" + value + " ";
        }
        const RugScores s = Score(record);
        EXPECT_EQ(s.sixDayServices, c.sixDay) << trace;
        EXPECT_EQ(s.twoDayServices, c.twoDay) << trace;
        EXPECT_EQ(s.nursingRehab, c.sixDay >= 2) << trace;
    }
}

struct LevelCase
{
    const char* name;
    std::function<void(MdsRecordBuilder&)> setup;
    bool ultraHigh, veryHigh, high, medium, low;
    // The default lets the rows for the ordinary rules leave out the payer.
    bool medicare = false;
};

TEST(RugRehabLevels, ThresholdsOfEachLevel)
{
    // Meets the shared conditions of the alternative rules, leaving the expected days and minutes
    // to the case. Cases that test one of these conditions change it after calling alt, because
    // alt would overwrite an earlier value.
    const auto alt = [](MdsRecordBuilder& r, const char* days, const char* minutes) {
        r.set(261, '1').set(1207, '1').set(1208, days).set(1210, minutes);
    };
    // The flags are independent, so a record with ultra high therapy also has very high, high and
    // medium set. Without a five-day discipline 720 minutes still reach medium, which needs 150
    // minutes and five days in total: 4 + 4 = 8. In the alternative rules high needs 8 expected
    // days, 520 expected minutes and 65 delivered ones; medium needs 8 and 240 and nothing
    // delivered; low needs 5 and 75 and two services on two days, where 852 and 853 are one
    // service.
    const LevelCase cases[] = {
        {"720 minutes, 5 and 3 days", [](auto& r) { r.therapy(720, '5', 0, '3'); }, true, true, true, true, false},
        {"719 minutes", [](auto& r) { r.therapy(719, '5', 0, '3'); }, false, true, true, true, false},
        {"720 minutes, one 3-day discipline", [](auto& r) { r.therapy(720, '5'); }, false, true, true, true, false},
        {"720 minutes, no 5-day discipline", [](auto& r) { r.therapy(720, '4', 0, '4'); }, false, false, false, true, false},
        {"500 minutes", [](auto& r) { r.therapy(500, '5'); }, false, true, true, true, false},
        {"499 minutes", [](auto& r) { r.therapy(499, '5'); }, false, false, true, true, false},
        {"325 minutes", [](auto& r) { r.therapy(325, '7'); }, false, false, true, true, false},
        {"324 minutes", [](auto& r) { r.therapy(324, '7'); }, false, false, false, true, false},
        {"150 minutes over 5 days", [](auto& r) { r.therapy(100, '2', 50, '3'); }, false, false, false, true, false},
        {"149 minutes", [](auto& r) { r.therapy(149, '4', 0, '1'); }, false, false, false, false, false},
        {"150 minutes over 4 days", [](auto& r) { r.therapy(150, '4'); }, false, false, false, false, false},
        {"45 minutes, 3 days, two services",
         [](auto& r) { r.set(854, '6').set(856, '6').therapy(45, '3'); }, false, false, false, false, true},
        {"44 minutes", [](auto& r) { r.set(854, '6').set(856, '6').therapy(44, '3'); }, false, false, false, false, false},
        {"45 minutes over 2 days", [](auto& r) { r.set(854, '6').set(856, '6').therapy(45, '2'); }, false, false, false, false, false},
        {"45 minutes, one service", [](auto& r) { r.set(854, '6').therapy(45, '3'); }, false, false, false, false, false},
        // Alternative rules: second reason '1' or '5', Medicare payer, therapy ordered.
        {"alt high", [&](auto& r) { alt(r, "08", "0520"); r.therapy(65, '1'); }, false, false, true, true, false, true},
        {"alt high, 64 minutes", [&](auto& r) { alt(r, "08", "0520"); r.therapy(64, '1'); }, false, false, false, true, false, true},
        {"alt high, 519 expected", [&](auto& r) { alt(r, "15", "0519"); r.therapy(65, '1'); }, false, false, false, true, false, true},
        {"alt, 7 expected days", [&](auto& r) { alt(r, "07", "0520"); r.therapy(65, '1'); }, false, false, false, false, false, true},
        {"alt medium", [&](auto& r) { alt(r, "15", "0240"); }, false, false, false, true, false, true},
        {"alt medium, 239 expected", [&](auto& r) { alt(r, "15", "0239"); }, false, false, false, false, false, true},
        {"alt low", [&](auto& r) { alt(r, "05", "0075"); r.set(853, '2').set(860, '3'); }, false, false, false, false, true, true},
        {"alt low, 4 expected days", [&](auto& r) { alt(r, "04", "0075"); r.set(853, '2').set(860, '3'); }, false, false, false, false, false, true},
        {"alt low, 74 expected", [&](auto& r) { alt(r, "05", "0074"); r.set(853, '2').set(860, '3'); }, false, false, false, false, false, true},
        {"alt low, one service", [&](auto& r) { alt(r, "05", "0075"); r.set(853, '2').set(852, '3'); }, false, false, false, false, false, true},
        {"alt, second reason 5", [&](auto& r) { alt(r, "15", "0240"); r.set(261, '5'); }, false, false, false, true, false, true},
        {"alt, second reason 2", [&](auto& r) { alt(r, "15", "0240"); r.set(261, '2'); }, false, false, false, false, false, true},
        {"alt, therapy not ordered", [&](auto& r) { alt(r, "15", "0240"); r.set(1207, '0'); }, false, false, false, false, false, true},
        {"alt, other payer", [&](auto& r) { alt(r, "15", "0240"); }, false, false, false, false, false, false},
        {"alt, blank expected", [&](auto& r) { alt(r, "  ", "    "); }, false, false, false, false, false, true},
    };
    for (const LevelCase& c : cases) {
        MdsRecordBuilder record;
        c.setup(record);
        const RugScores s = Score(record, c.medicare);
        EXPECT_EQ(s.ultraHigh, c.ultraHigh) << c.name;
        EXPECT_EQ(s.veryHigh, c.veryHigh) << c.name;
        EXPECT_EQ(s.high, c.high) << c.name;
        EXPECT_EQ(s.medium, c.medium) << c.name;
        EXPECT_EQ(s.low, c.low) << c.name;
    }
}

// Uses Classify because the payer comparison happens before scoring. No therapy is delivered, so
// the alternative medium rule alone separates RMA from PA1, both at the default ADL score of 4.
TEST(RugRehabLevels, LowerCasePayerCountsAsMedicareForTheAlternativeRules)
{
    MdsRecordBuilder record;
    record.set(261, '1').set(1207, '1').set(1208, "10").set(1210, "0240");
    EXPECT_EQ(Group1(Classify(record, "44", "mcare")), "RMA");
    EXPECT_EQ(Group1(Classify(record, "44", "OTHER")), "PA1");
}

struct FlagCase
{
    const char* name;
    std::function<void(MdsRecordBuilder&)> setup;
    bool expected;
};

// The flag is a pointer to a member of RugScores, so one loop serves all the flags. ADL 10 is set
// before the setup runs: it is the lowest score at which the ADL-dependent criteria hold, and a
// case can lower it to 9 itself.
void ExpectFlag(const std::vector<FlagCase>& cases, bool RugScores::*flag)
{
    for (const FlagCase& c : cases) {
        MdsRecordBuilder record;
        record.adl(10);
        c.setup(record);
        EXPECT_EQ(Score(record).*flag, c.expected) << c.name;
    }
}

// Calories '3' are enough for tube feeding without any fluid value; the tube item alone is not.
const auto kTube = [](MdsRecordBuilder& r) { r.set(719, '1').set(727, '3'); };

TEST(RugSpecialCare, EachCriterionAloneAndJustShortOfIt)
{
    // Skin treatment needs two ulcers, summed over 736 to 739, or stage 3 or 4 at 740, and in
    // addition two treatments. Cases with 736 at '9' have ulcers in plenty, so they fail on the
    // treatments: 751 and 752 count once, and 756 does not count. For 745 and 749 the companion
    // must be 756, 757 or 758, so 755 does not help. Item 836 needs the full seven days.
    ExpectFlag(
        {
            {"none", [](auto&) {}, false},
            {"two ulcers, two treatments", [](auto& r) { r.set(736, '2').set(751, '1').set(753, '1'); }, true},
            {"ulcers over two counts", [](auto& r) { r.set(736, '1').set(739, '1').set(754, '1').set(758, '1'); }, true},
            {"one ulcer", [](auto& r) { r.set(736, '1').set(751, '1').set(753, '1'); }, false},
            {"stage 3, two treatments", [](auto& r) { r.set(740, '3').set(755, '1').set(757, '1'); }, true},
            {"stage 4, two treatments", [](auto& r) { r.set(740, '4').set(752, '1').set(757, '1'); }, true},
            {"stage 2", [](auto& r) { r.set(740, '2').set(755, '1').set(757, '1'); }, false},
            {"751 and 752 count once", [](auto& r) { r.set(736, '9').set(751, '1').set(752, '1'); }, false},
            {"756 is no skin treatment", [](auto& r) { r.set(736, '9').set(751, '1').set(756, '1'); }, false},
            {"tube feeding with 591", [](auto& r) { kTube(r); r.set(591, '1'); }, true},
            {"591 without tube feeding", [](auto& r) { r.set(591, '1').set(719, '1'); }, false},
            {"749 with 756", [](auto& r) { r.set(749, '1').set(756, '1'); }, true},
            {"745 with 758", [](auto& r) { r.set(745, '1').set(758, '1'); }, true},
            {"745 with 757", [](auto& r) { r.set(745, '1').set(757, '1'); }, true},
            {"749 alone", [](auto& r) { r.set(749, '1').set(755, '1'); }, false},
            {"836 every day", [](auto& r) { r.set(836, '7'); }, true},
            {"836 six days", [](auto& r) { r.set(836, '6'); }, false},
            {"592 at ADL 10", [](auto& r) { r.set(592, '1'); }, true},
            {"592 at ADL 9", [](auto& r) { r.adl(9).set(592, '1'); }, false},
            {"596 at ADL 10", [](auto& r) { r.set(596, '1'); }, true},
            {"596 at ADL 9", [](auto& r) { r.adl(9).set(596, '1'); }, false},
            {"599 at ADL 10", [](auto& r) { r.set(599, '1'); }, true},
            {"599 at ADL 9", [](auto& r) { r.adl(9).set(599, '1'); }, false},
            {"673 with 680", [](auto& r) { r.set(673, '1').set(680, '1'); }, true},
            {"673 with 712", [](auto& r) { r.set(673, '1').set(712, '1'); }, true},
            {"673 with 622", [](auto& r) { r.set(673, '1').set(622, '1'); }, true},
            {"673 with 668", [](auto& r) { r.set(673, '1').set(668, '1'); }, true},
            {"673 with tube feeding", [](auto& r) { r.set(673, '1'); kTube(r); }, true},
            {"673 alone", [](auto& r) { r.set(673, '1'); }, false},
            {"680 alone", [](auto& r) { r.set(680, '1'); }, false},
            {"809", [](auto& r) { r.set(809, '1'); }, true},
        },
        &RugScores::specialCare);
}

// Mixes '4' and '8' so that both are shown to count as full dependence. It overwrites the
// self-performance values of ADL 10, so the ADL score of such a record is no longer 10.
const auto kComa = [](MdsRecordBuilder& r) {
    r.set(417, '1').set(768, "000").set(502, '4').set(504, '8').set(518, '4').set(516, '8');
};

TEST(RugComa, NeedsComaItemThreeZeroesAndFullDependence)
{
    // Each failing case first builds the complete coma record and then spoils one condition. The
    // order matters, because kComa would otherwise restore the value. A dash at 769 is unknown,
    // not zero, and so rules coma out.
    ExpectFlag(
        {
            {"coma", kComa, true},
            {"417 not 1", [](auto& r) { kComa(r); r.set(417, '0'); }, false},
            {"769 dash", [](auto& r) { kComa(r); r.set(769, '-'); }, false},
            {"770 one", [](auto& r) { kComa(r); r.set(770, '1'); }, false},
            {"item 2 at 3", [](auto& r) { kComa(r); r.set(504, '3'); }, false},
            {"eating at 3", [](auto& r) { kComa(r); r.set(516, '3'); }, false},
        },
        &RugScores::coma);
}

TEST(RugClinicallyComplex, EachCriterionAloneAndJustShortOfIt)
{
    // Order changes are at 874 and visits at 872. Four changes need one visit, two or three
    // changes need two, and a single change is not enough even with 14 visits. Dashes count as no
    // visit. Item 574 needs injections on seven days and two order changes at the same time.
    std::vector<FlagCase> cases = {
        {"none", [](auto&) {}, false},
        {"tube feeding", kTube, true},
        {"coma", kComa, true},
        {"595 at ADL 10", [](auto& r) { r.set(595, '1'); }, true},
        {"595 at ADL 9", [](auto& r) { r.adl(9).set(595, '1'); }, false},
        {"4 order changes, 1 visit", [](auto& r) { r.set(874, "04").set(872, "01"); }, true},
        {"3 order changes, 1 visit", [](auto& r) { r.set(874, "03").set(872, "01"); }, false},
        {"4 order changes, no visit", [](auto& r) { r.set(874, "04").set(872, "--"); }, false},
        {"2 order changes, 2 visits", [](auto& r) { r.set(874, "02").set(872, "02"); }, true},
        {"14 order changes, 14 visits", [](auto& r) { r.set(874, "14").set(872, "14"); }, true},
        {"2 order changes, 1 visit", [](auto& r) { r.set(874, "02").set(872, "01"); }, false},
        {"1 order change, 14 visits", [](auto& r) { r.set(874, "01").set(872, "14"); }, false},
        {"574, injections daily, 2 orders", [](auto& r) { r.set(574, '1').set(796, '7').set(874, "02"); }, true},
        {"574, injections 6 days", [](auto& r) { r.set(574, '1').set(796, '6').set(874, "02"); }, false},
        {"574, injections daily, 1 order", [](auto& r) { r.set(574, '1').set(796, '7').set(874, "01"); }, false},
        {"762 with 766", [](auto& r) { r.set(762, '1').set(766, '1'); }, true},
        {"763 with 766", [](auto& r) { r.set(763, '1').set(766, '1'); }, true},
        {"762 alone", [](auto& r) { r.set(762, '1'); }, false},
        {"766 alone", [](auto& r) { r.set(766, '1'); }, false},
    };
    // The offset is captured by value because the setup runs in ExpectFlag, after the loop
    // variable is gone.
    for (int offset : {624, 744, 668, 675, 622, 802, 803, 812, 808})
        cases.push_back({"item alone", [offset](auto& r) { r.set(offset, '1'); }, true});
    // Some of these count towards special care, and 574 counts here with injections and order
    // changes, but none of them makes a resident clinically complex by itself.
    for (int offset : {574, 591, 592, 596, 599, 673, 680, 712})
        cases.push_back({"no criterion", [offset](auto& r) { r.set(offset, '1'); }, false});
    ExpectFlag(cases, &RugScores::clinicallyComplex);
}

TEST(RugExtensiveServices, EachItem)
{
    std::vector<FlagCase> cases = {{"none", [](auto&) {}, false}};
    for (int offset : {718, 804, 810, 811, 813})
        cases.push_back({"item", [offset](auto& r) { r.set(offset, '1'); }, true});
    // These neighbours of the extensive services items belong to other flags: 809 to special care,
    // the rest to clinically complex.
    for (int offset : {802, 803, 808, 809, 812})
        cases.push_back({"other treatment", [offset](auto& r) { r.set(offset, '1'); }, false});
    ExpectFlag(cases, &RugScores::extensiveServices);
}

TEST(RugDepression, ThreeOfTheSixteenMoodItems)
{
    // Items are counted, not added up. In the first case the values 1 and 2 sum to 3, but they are
    // two items and the flag stays false. Dashes and blanks do not count.
    ExpectFlag(
        {
            {"two", [](auto& r) { r.set(454, '1').set(469, '2'); }, false},
            {"three", [](auto& r) { r.set(454, '1').set(460, '2').set(469, '2'); }, true},
            {"dashes and blanks", [](auto& r) { r.set(454, "--  -- "); }, false},
            {"two and a dash", [](auto& r) { r.set(455, "12-"); }, false},
        },
        &RugScores::depression);
}

TEST(RugBehaviour, EachItem)
{
    std::vector<FlagCase> cases = {{"none", [](auto&) {}, false}};
    // The items lie two offsets apart and count from '2' on. The offsets between them hold other
    // data, which the case for 473 checks with a value that would count if it were read.
    for (int offset : {472, 474, 476, 478, 480}) {
        cases.push_back({"2", [offset](auto& r) { r.set(offset, '2'); }, true});
        cases.push_back({"3", [offset](auto& r) { r.set(offset, '3'); }, true});
        cases.push_back({"1", [offset](auto& r) { r.set(offset, '1'); }, false});
    }
    for (int offset : {674, 670})
        cases.push_back({"yes", [offset](auto& r) { r.set(offset, '1'); }, true});
    cases.push_back({"473 is no item", [](auto& r) { r.set(473, '3'); }, false});
    ExpectFlag(cases, &RugScores::behaviour);
}

struct CognitionCase
{
    const char* items;  // 418, 425, 445, eating self-performance
    bool coma;
    int score;
};

TEST(RugCognitiveScore, FromMemoryDecisionsUnderstandingEatingAndComa)
{
    // Decisions '3' give 5, or 6 with eating '4' or '8', even if memory and understanding are
    // unknown. Otherwise a dash or blank in the first three gives 0. The rest counts impaired
    // items: one gives 1; two or more give 2, plus 1 each for decisions '2' and for understanding
    // '2' or '3'. "1120" has three impaired items and one severe, hence 3. Coma matters when
    // decisions are unknown: "0-04" becomes 6, whereas "1204" stays 3.
    const CognitionCase cases[] = {
        {"0000", false, 0}, {"1000", false, 1}, {"0100", false, 1}, {"0010", false, 1},
        {"0020", false, 1}, {"1100", false, 2}, {"1110", false, 2}, {"1200", false, 3},
        {"0130", false, 3}, {"0220", false, 4}, {"1230", false, 4}, {"0300", false, 5},
        {"-3-3", false, 5}, {"030-", false, 5}, {"0304", false, 6}, {"0308", false, 6},
        {"-110", false, 0}, {" 220", false, 0}, {"12-0", false, 0}, {"1120", false, 3},
        {"0000", true, 0},  {"0-04", true, 6},  {"0 08", true, 6},  {"0304", true, 6},
        {"1204", true, 3},
    };
    for (const CognitionCase& c : cases) {
        MdsRecordBuilder record;
        // Coma has to come before the four items, since both write 516. In the row "0000" the
        // eating value '0' therefore replaces the '8' of kComa, full dependence is lost and the
        // score is 0.
        if (c.coma)
            kComa(record);
        record.set(418, c.items[0]).set(425, c.items[1]).set(445, c.items[2]).set(516, c.items[3]);
        const RugResult r = Classify(record);
        ASSERT_EQ(r.result, 0) << c.items;
        EXPECT_EQ(r.cognitiveScore, c.score) << c.items << (c.coma ? " coma" : "");
        // Ties the flag to the score: impaired cognition starts at 3, so "1100" with 2 is just
        // short of it.
        EXPECT_EQ(Score(record).impairedCognition, c.score >= 3) << c.items;
    }
}

} // namespace
