#pragma once

#include "MdsRecord.h"

// What the grouping steps need to know about one resident, computed from a
// record that passed the character check.
struct RugScores
{
    int adlScore = 0;
    bool tubeFeeding = false;

    int totalMinutes = 0;
    int totalDays = 0;
    int fiveDayDisciplines = 0;
    int threeDayDisciplines = 0;

    int sixDayServices = 0;
    int twoDayServices = 0;
    bool nursingRehab = false;

    bool alternativeRules = false;
    int expectedDays = 0;
    int expectedMinutes = 0;

    bool ultraHigh = false;
    bool veryHigh = false;
    bool high = false;
    bool medium = false;
    bool low = false;

    bool extensiveServices = false;
    // Clinically complex, impaired cognition, special care, parenteral
    // feeding and item 804, counted for the extensive-services groups.
    int extensiveCount = 0;
    bool specialCare = false;
    bool coma = false;
    bool clinicallyComplex = false;
    bool depression = false;
    int cognitiveScore = 0;
    bool impairedCognition = false;
    bool behaviour = false;

    bool anyRehabLevel() const { return ultraHigh || veryHigh || high || medium || low; }
};

// medicarePayer: the payer is "MCARE" (one condition of the alternative
// rehabilitation rules).
RugScores ScoreMdsRecord(const MdsRecord& record, bool medicarePayer);
