#pragma once

#include "RugArguments.h"
#include "RugScores.h"

// The RUG-III groups by their index in the CMI table. Index 0 and the
// default group BC1 (58) are no group a resident is placed in.
enum RugGroup : int {
    RUX = 1, RUL, RVX, RVL, RHX, RHL, RMX, RML, RLX,
    RUC, RUB, RUA, RVC, RVB, RVA, RHC, RHB, RHA, RMC, RMB, RMA, RLB, RLA,
    SE3, SE2, SE1, RAD, RAC, RAB, RAA, SSC, SSB, SSA,
    CC2, CC1, CB2, CB1, CA2, CA1, IB2, IB1, IA2, IA1, BB2, BB1, BA2, BA1,
    PE2, PE1, PD2, PD1, PC2, PC1, PB2, PB1, PA2, PA1,
    BC1
};

constexpr int kCmiTableSize = 59;
constexpr double kNoCmi = -9999.0;

// The three-letter code of a group index 1 to 58.
const char* RugGroupCode(int index);

// The groups a resident is offered: the first one and the one with the
// highest CMI (the earliest on a tie).
struct RugPlacement
{
    int index1 = BC1;
    int index2 = BC1;
    double cmi1 = kNoCmi;
    double cmi2 = kNoCmi;
};

// Runs the offering sequence of the model over the resident's scores.
RugPlacement PlaceResident(const RugScores& scores, RugModel model, const double* cmiTable);
