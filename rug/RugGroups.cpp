/*
 * Places a resident by offering groups in a fixed order and remembering two of them. PlaceResident
 * walks the categories from RUX towards PA1 and picks a group within each by score band; Offering
 * then compares that group's CMI with the best so far. The order of the steps therefore decides
 * which group becomes index1 and which one wins a tie for index2.
 */
#include "RugGroups.h"

#include <initializer_list>

namespace {

// Must keep the order of RugGroup, since codes and CMI values are both looked up by that index:
// SE3 is 24 in the enum and here.
constexpr const char* kGroupCodes[kCmiTableSize] = {
    "",
    "RUX", "RUL", "RVX", "RVL", "RHX", "RHL", "RMX", "RML", "RLX",
    "RUC", "RUB", "RUA", "RVC", "RVB", "RVA", "RHC", "RHB", "RHA", "RMC", "RMB", "RMA", "RLB", "RLA",
    "SE3", "SE2", "SE1", "RAD", "RAC", "RAB", "RAA", "SSC", "SSB", "SSA",
    "CC2", "CC1", "CB2", "CB1", "CA2", "CA1", "IB2", "IB1", "IA2", "IA1", "BB2", "BB1", "BA2", "BA1",
    "PE2", "PE1", "PD2", "PD1", "PC2", "PC1", "PB2", "PB1", "PA2", "PA1",
    "BC1",
};

// A range of scores (inclusive) and the group it leads to.
struct Band
{
    int low;
    int high;
    int group;
};

// The group pairs X2/X1 follow each other in the table: X2 when the
// step's flag holds, else X1.
int pairMember(int group2, bool flag)
{
    // CC2 is 34, so a resident without the flag gets 35, which is CC1.
    return flag ? group2 : group2 + 1;
}

class Offering
{
public:
    explicit Offering(const double* cmiTable) : m_cmi(cmiTable) {}

    // Offers the group of the first band that holds the score.
    void offerFirstBand(int score, std::initializer_list<Band> bands)
    {
        // A score outside the bands offers nothing, as with ADL 11 in the impaired-cognition
        // bands, which end at 10.
        for (const Band& band : bands) {
            if (score >= band.low && score <= band.high) {
                offer(band.group);
                return;
            }
        }
    }

    const RugPlacement& placement() const { return m_placement; }

private:
    void offer(int group)
    {
        const double cmi = m_cmi[group];
        // Strictly greater, so a tie keeps the earlier group. Offers of 1.10, 1.40 and 1.40 leave
        // the first as index1 and the second as index2.
        if (!(cmi > m_placement.cmi2))
            return;
        // Holds only before the first accepted offer, because an accepted CMI is above kNoCmi.
        if (m_placement.cmi2 == kNoCmi) {
            m_placement.index1 = group;
            m_placement.cmi1 = cmi;
        }
        m_placement.index2 = group;
        m_placement.cmi2 = cmi;
    }

    const double* m_cmi;
    RugPlacement m_placement;
};

} // namespace

const char* RugGroupCode(int index)
{
    return (index >= 1 && index < kCmiTableSize) ? kGroupCodes[index] : "";
}

RugPlacement PlaceResident(const RugScores& s, RugModel model, const double* cmiTable)
{
    Offering o(cmiTable);
    const int adl = s.adlScore;
    const bool m53 = model == RugModel::Groups53;
    const bool m44or53 = model == RugModel::Groups44 || m53;
    const bool extensive7 = s.extensiveServices && adl >= 7;

    if (m53 && extensive7) {
        if (s.ultraHigh)
            o.offerFirstBand(adl, {{16, 18, RUX}, {7, 15, RUL}});
        if (s.veryHigh)
            o.offerFirstBand(adl, {{16, 18, RVX}, {7, 15, RVL}});
        if (s.high)
            o.offerFirstBand(adl, {{13, 18, RHX}, {7, 12, RHL}});
        if (s.medium)
            o.offerFirstBand(adl, {{15, 18, RMX}, {7, 14, RML}});
        if (s.low)
            o.offerFirstBand(adl, {{7, 18, RLX}});
    }
    if (m44or53) {
        // Levels are not exclusive: a resident who meets ultraHigh also meets veryHigh, high and
        // medium, so those groups are offered too and one with a higher CMI can become index2.
        if (s.ultraHigh)
            o.offerFirstBand(adl, {{16, 18, RUC}, {9, 15, RUB}, {4, 8, RUA}});
        if (s.veryHigh)
            o.offerFirstBand(adl, {{16, 18, RVC}, {9, 15, RVB}, {4, 8, RVA}});
        if (s.high)
            o.offerFirstBand(adl, {{13, 18, RHC}, {8, 12, RHB}, {4, 7, RHA}});
        if (s.medium)
            o.offerFirstBand(adl, {{15, 18, RMC}, {8, 14, RMB}, {4, 7, RMA}});
        if (s.low)
            o.offerFirstBand(adl, {{14, 18, RLB}, {4, 13, RLA}});
    }
    if (extensive7) {
        o.offerFirstBand(s.extensiveCount, {{4, 5, SE3}, {2, 3, SE2}, {0, 1, SE1}});
    }
    if (model == RugModel::Groups34 && s.anyRehabLevel())
        o.offerFirstBand(adl, {{17, 18, RAD}, {14, 16, RAC}, {10, 13, RAB}, {4, 9, RAA}});
    // Extensive services with an ADL score of 4 to 6 miss the SE groups but still land here, in
    // SSA.
    if ((s.specialCare && adl >= 7) || s.extensiveServices)
        o.offerFirstBand(adl, {{17, 18, SSC}, {15, 16, SSB}, {4, 14, SSA}});
    if (s.clinicallyComplex || s.specialCare || s.extensiveServices) {
        const bool d = s.depression;
        o.offerFirstBand(adl, {{17, 18, pairMember(CC2, d)}, {12, 16, pairMember(CB2, d)},
                               {4, 11, pairMember(CA2, d)}});
    }
    const bool n = s.nursingRehab;
    if (s.impairedCognition)
        o.offerFirstBand(adl, {{6, 10, pairMember(IB2, n)}, {4, 5, pairMember(IA2, n)}});
    if (s.behaviour)
        o.offerFirstBand(adl, {{6, 10, pairMember(BB2, n)}, {4, 5, pairMember(BA2, n)}});
    // Offered without a condition, and its bands cover 4 to 18 without a gap. With an ADL score
    // below 4 no step offers anything, so BC1 and kNoCmi remain.
    o.offerFirstBand(adl, {{16, 18, pairMember(PE2, n)}, {11, 15, pairMember(PD2, n)},
                           {9, 10, pairMember(PC2, n)}, {6, 8, pairMember(PB2, n)},
                           {4, 5, pairMember(PA2, n)}});
    return o.placement();
}
