/*
 * Computes the scores and flags the grouping needs by reading single characters and short numbers
 * at fixed offsets in the record. ScoreMdsRecord fills one RugScores step by step, and later steps
 * read what earlier ones stored: the ADL score and tube feeding go into special care, coma into
 * clinical complexity and the cognitive score, and the service counts into the rehabilitation
 * levels. Moving a step ahead of its inputs would make it read defaults.
 */
#include "RugScores.h"

#include <initializer_list>

namespace {

// Item offsets.
constexpr int kComa = 417;
constexpr int kShortTermMemory = 418;
constexpr int kDecisionMaking = 425;
constexpr int kSelfUnderstood = 445;
constexpr int kFirstMoodItem = 454;
constexpr int kMoodItems = 16;
constexpr int kEating = 516;
constexpr int kParenteralFeeding = 718;
constexpr int kFeedingTube = 719;
constexpr int kTubeCalories = 727;
constexpr int kTubeFluid = 728;
constexpr int kUlcerStage = 740;
constexpr int kInjectionDays = 796;
constexpr int kFurtherTherapyDays = 836;
constexpr int kVisits = 872;
constexpr int kOrderChanges = 874;
constexpr int kSecondReason = 261;
constexpr int kTherapyOrdered = 1207;
constexpr int kExpectedDays = 1208;
constexpr int kExpectedMinutes = 1210;

struct AdlItem
{
    int selfPerformance;
    int support;
};
// Each pair scores 1 to 5 and eating adds 1 to 3 when their codes are recognised, so the ADL score
// then runs from 4 to 18.
constexpr AdlItem kAdlItems[] = {{502, 503}, {504, 505}, {518, 519}};

struct TherapyDiscipline
{
    int days;
    int minutes;
};
constexpr TherapyDiscipline kDisciplines[] = {{821, 822}, {826, 827}, {831, 832}};

bool anyYes(const MdsRecord& r, std::initializer_list<int> offsets)
{
    for (int offset : offsets)
        if (r.is(offset, '1'))
            return true;
    return false;
}

int countYes(const MdsRecord& r, std::initializer_list<int> offsets)
{
    int n = 0;
    for (int offset : offsets)
        n += r.is(offset, '1');
    return n;
}

bool tubeIntake(const MdsRecord& r)
{
    // Calories of '3' or '4' suffice alone; '2' also needs a fluid code from '2' to '5'.
    return r.isIn(kTubeCalories, '3', '4') || (r.is(kTubeCalories, '2') && r.isIn(kTubeFluid, '2', '5'));
}

int adlItemScore(const MdsRecord& r, const AdlItem& item)
{
    if (r.isOneOf(item.selfPerformance, "-01"))
        return 1;
    if (r.is(item.selfPerformance, '2'))
        return 3;
    // Here the support code decides: performance '3' with support '2' gives 4, with support '3'
    // gives 5. An unlisted support code falls through to 0.
    if (r.isOneOf(item.selfPerformance, "348")) {
        if (r.isOneOf(item.support, "-012"))
            return 4;
        if (r.isOneOf(item.support, "38"))
            return 5;
    }
    return 0;
}

int eatingScore(const MdsRecord& r, bool tubeFeeding)
{
    // Feeding by either route outranks the eating code, so a '0' there still scores 3.
    if (r.is(kParenteralFeeding, '1') || tubeFeeding)
        return 3;
    if (r.isOneOf(kEating, "-01"))
        return 1;
    if (r.is(kEating, '2'))
        return 2;
    if (r.isOneOf(kEating, "348"))
        return 3;
    return 0;
}

void scoreTherapy(const MdsRecord& r, RugScores& s)
{
    for (const TherapyDiscipline& d : kDisciplines) {
        s.totalMinutes += r.number(d.minutes, 4);
        if (r.isIn(d.days, '1', '7'))
            s.totalDays += r.item(d.days) - '0';
        // A discipline with six days counts in both tallies. Its minutes were added above whatever
        // the days code is.
        s.fiveDayDisciplines += r.isIn(d.days, '5', '7');
        s.threeDayDisciplines += r.isIn(d.days, '3', '7');
    }
}

// Nursing rehabilitation services given on at least firstDay days.
int servicesFrom(const MdsRecord& r, char firstDay)
{
    auto given = [&](int offset) { return r.isIn(offset, firstDay, '7'); };
    // 852 and 853 count as one service, as do 855 and 857: if all four reach firstDay, n is 2, not
    // 4.
    int n = (given(852) || given(853)) + (given(855) || given(857));
    for (int offset : {854, 856, 858, 859, 860, 861})
        n += given(offset);
    // These two also share one service and do not depend on firstDay.
    n += r.is(563, '1') || r.is(564, '1');
    return n;
}

void scoreRehabLevels(const MdsRecord& r, bool medicarePayer, RugScores& s)
{
    // All three conditions must hold; together they open the expected-therapy branches of high,
    // medium and low.
    s.alternativeRules =
        r.isOneOf(kSecondReason, "15") && medicarePayer && r.is(kTherapyOrdered, '1');
    s.expectedDays = r.number(kExpectedDays, 2);
    s.expectedMinutes = r.number(kExpectedMinutes, 4);

    const int minutes = s.totalMinutes;
    const bool alt = s.alternativeRules;
    const bool expected8to15 = s.expectedDays >= 8 && s.expectedDays <= 15;
    const bool expected5to15 = s.expectedDays >= 5 && s.expectedDays <= 15;

    // A five-day discipline is also in the three-day tally, so this asks for one of at least five
    // days and a second of at least three.
    s.ultraHigh = minutes >= 720 && s.fiveDayDisciplines >= 1 && s.threeDayDisciplines >= 2;
    s.veryHigh = minutes >= 500 && s.fiveDayDisciplines >= 1;
    s.high = (minutes >= 325 && s.fiveDayDisciplines >= 1)
             || (alt && minutes >= 65 && s.expectedMinutes >= 520 && expected8to15);
    // The alternative branch goes by expected minutes and days alone, while the one for high still
    // asks for 65 recorded minutes.
    s.medium = (minutes >= 150 && s.totalDays >= 5) || (alt && s.expectedMinutes >= 240 && expected8to15);
    s.low = (minutes >= 45 && s.totalDays >= 3 && s.sixDayServices >= 2)
            || (alt && s.expectedMinutes >= 75 && expected5to15 && s.twoDayServices >= 2);
}

bool specialCare(const MdsRecord& r, const RugScores& s)
{
    int ulcers = 0;
    // Adds up the digits of the four items, so a single '2' reaches the limit below, as do two
    // items of '1'.
    for (int offset : {736, 737, 738, 739})
        if (r.isIn(offset, '1', '9'))
            ulcers += r.item(offset) - '0';
    // 751 and 752 together add at most one; the other five add one each.
    const int skinTreatments = anyYes(r, {751, 752}) + countYes(r, {753, 754, 755, 757, 758});
    const bool adl10 = s.adlScore >= 10;

    return ((ulcers >= 2 || r.isIn(kUlcerStage, '3', '4')) && skinTreatments >= 2)
           || (s.tubeFeeding && r.is(591, '1'))
           || (anyYes(r, {749, 745}) && anyYes(r, {756, 757, 758}))
           || r.is(kFurtherTherapyDays, '7')
           || (r.is(592, '1') && adl10)
           || (r.is(673, '1') && (anyYes(r, {680, 712, 622, 668}) || s.tubeFeeding))
           || (r.is(596, '1') && adl10)
           || (r.is(599, '1') && adl10)
           || r.is(809, '1');
}

bool coma(const MdsRecord& r)
{
    // 768, 769 and 770 must hold an explicit '0'; a blank or '-' rules coma out.
    if (!r.is(kComa, '1') || !r.is(768, '0') || !r.is(769, '0') || !r.is(770, '0'))
        return false;
    for (const AdlItem& item : kAdlItems)
        if (!r.isOneOf(item.selfPerformance, "48"))
            return false;
    return r.isOneOf(kEating, "48");
}

bool clinicallyComplex(const MdsRecord& r, const RugScores& s)
{
    const int visits = r.number(kVisits, 2);
    const int orders = r.number(kOrderChanges, 2);
    // Values above 14 fail as well. For orders and visits below, 4 with 1 or 2 with 2 pass, but 3
    // with 1 do not.
    auto within = [](int value, int low) { return value >= low && value <= 14; };

    return s.tubeFeeding || s.coma
           || anyYes(r, {624, 744, 668, 675, 622, 802, 803})
           || (r.is(595, '1') && s.adlScore >= 10)
           || (within(orders, 4) && within(visits, 1))
           || (within(orders, 2) && within(visits, 2))
           || (r.is(574, '1') && r.is(kInjectionDays, '7') && within(orders, 2))
           || anyYes(r, {812, 808})
           || (anyYes(r, {762, 763}) && r.is(766, '1'));
}

bool depression(const MdsRecord& r)
{
    int signs = 0;
    for (int i = 0; i < kMoodItems; ++i)
        signs += r.isOneOf(kFirstMoodItem + i, "12");
    // Three different items are needed, since a '2' weighs no more than a '1'.
    return signs >= 3;
}

int cognitiveScore(const MdsRecord& r, bool coma)
{
    int impairments = 0;
    int severe = 0;
    // One code out of range leaves both counts at 0, so the score is then 0 unless coma or
    // decision code '3' settles it below.
    if (r.isOneOf(kShortTermMemory, "01") && r.isIn(kDecisionMaking, '0', '3')
        && r.isIn(kSelfUnderstood, '0', '3')) {
        impairments = r.is(kShortTermMemory, '1') + r.isOneOf(kDecisionMaking, "12")
                      + r.isOneOf(kSelfUnderstood, "123");
        severe = r.is(kDecisionMaking, '2') + r.isOneOf(kSelfUnderstood, "23");
    }

    if (coma && !r.isOneOf(kDecisionMaking, "012"))
        return 6;
    if (r.is(kDecisionMaking, '3')) {
        if (r.isOneOf(kEating, "48"))
            return 6;
        if (r.isOneOf(kEating, "-0123"))
            return 5;
        return 0;
    }
    if (impairments == 1)
        return 1;
    // Gives 2 to 4. Memory '1', decision '2' and understood '3' make severe 2 and the score 4.
    if (impairments >= 2)
        return 2 + severe;
    return 0;
}

bool behaviour(const MdsRecord& r)
{
    for (int offset : {472, 474, 476, 478, 480})
        if (r.isOneOf(offset, "23"))
            return true;
    return anyYes(r, {674, 670});
}

} // namespace

RugScores ScoreMdsRecord(const MdsRecord& r, bool medicarePayer)
{
    RugScores s;
    s.tubeFeeding = r.is(kFeedingTube, '1') && tubeIntake(r);
    for (const AdlItem& item : kAdlItems)
        s.adlScore += adlItemScore(r, item);
    s.adlScore += eatingScore(r, s.tubeFeeding);

    scoreTherapy(r, s);
    s.sixDayServices = servicesFrom(r, '6');
    s.twoDayServices = servicesFrom(r, '2');
    s.nursingRehab = s.sixDayServices >= 2;
    scoreRehabLevels(r, medicarePayer, s);

    s.extensiveServices = anyYes(r, {718, 804, 810, 811, 813});
    s.specialCare = specialCare(r, s);
    s.coma = coma(r);
    s.clinicallyComplex = clinicallyComplex(r, s);
    s.depression = depression(r);
    s.cognitiveScore = cognitiveScore(r, s.coma);
    s.impairedCognition = s.cognitiveScore >= 3;
    s.behaviour = behaviour(r);
    // The flags add as 0 or 1, giving 0 to 5, the range that PlaceResident's SE bands cover.
    s.extensiveCount = s.clinicallyComplex + s.impairedCognition + s.specialCare
                       + r.is(kParenteralFeeding, '1') + r.is(804, '1');
    return s;
}
