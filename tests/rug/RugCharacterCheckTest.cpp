// The character check of every item the classifier reads.
#include "MdsRecord.h"
#include "RugTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs the character check by itself, without the gate and the CMI check, so a false result can
// come from nothing but a character in the record.
bool Passes(const MdsRecordBuilder& record)
{
    return ValidateMdsItems(MdsRecord(record.c_str()));
}

// The accepted characters of each one-character item, by offset.
struct ItemSet
{
    // Both ends of the range belong to it, and a single item has first equal to last.
    int first;
    int last;
    const char* accepted;
};

// A dash is accepted everywhere except at 261, and a blank just where the set ends in one. The
// support items 503, 505 and 519 lack the '4' that the self-performance items accept.
const ItemSet kItemSets[] = {
    {261, 261, "12345678 "}, {417, 417, "01-"},          {418, 418, "01- "},
    {425, 425, "0123- "},    {445, 445, "0123- "},       {454, 469, "012- "},
    {472, 472, "0123- "},    {474, 474, "0123- "},       {476, 476, "0123- "},
    {478, 478, "0123- "},    {480, 480, "0123- "},       {502, 502, "012348-"},
    {504, 504, "012348-"},   {518, 518, "012348-"},      {516, 516, "012348-"},
    {503, 503, "01238-"},    {505, 505, "01238-"},       {519, 519, "01238-"},
    {563, 564, "01-"},       {574, 574, "01-"},          {591, 592, "01-"},
    {595, 596, "01-"},       {599, 599, "01-"},          {622, 622, "01-"},
    {624, 624, "01-"},       {668, 668, "01-"},          {670, 670, "01-"},
    {673, 675, "01-"},       {680, 680, "01-"},          {712, 712, "01-"},
    {718, 719, "01-"},       {727, 727, "01234- "},      {728, 728, "012345- "},
    {736, 739, "0123456789-"}, {740, 740, "01234-"},     {744, 745, "01-"},
    {749, 749, "01-"},       {751, 758, "01-"},          {762, 763, "01-"},
    {766, 766, "01-"},       {768, 770, "01-"},          {796, 796, "01234567-"},
    {802, 804, "01-"},       {808, 813, "01-"},          {821, 821, "01234567-"},
    {826, 826, "01234567-"}, {831, 831, "01234567-"},    {836, 836, "01234567-"},
    {852, 861, "01234567-"}, {1207, 1207, "01- "},
};

TEST(MdsCharacterCheck, EachOneCharacterItemAcceptsExactlyItsSet)
{
    for (const ItemSet& item : kItemSets) {
        for (int offset = item.first; offset <= item.last; ++offset) {
            // The loop starts at 1 because strchr also finds the terminating zero of the set, so
            // zero has a test of its own. It stops at 127 because the sign of a larger char
            // depends on the platform. The record is rebuilt for each character, so one item at a
            // time departs from the valid default.
            for (int c = 1; c < 128; ++c) {
                MdsRecordBuilder record;
                record.set(offset, char(c));
                const bool accepted = std::strchr(item.accepted, c) != nullptr;
                EXPECT_EQ(Passes(record), accepted) << "offset " << offset << " char '" << char(c) << "'";
            }
        }
    }
}

TEST(MdsCharacterCheck, ZeroCharacterInAOneCharacterItemPasses)
{
    for (const ItemSet& item : kItemSets) {
        MdsRecordBuilder record;
        record.set(item.first, '\0');
        EXPECT_TRUE(Passes(record)) << "offset " << item.first;
    }
}

TEST(MdsCharacterCheck, ItemsNotInTheTableAreNotChecked)
{
    MdsRecordBuilder record;
    // "zz" ends at 260 and "@@@" starts at 262, which spares 261, an item that is checked. Offsets
    // 0 and 259 are judged by the gate instead, so a bad value there gives status 4 and not a
    // failed character check.
    record.set(0, "X9").set(259, "zz").set(262, "@@@").set(500, '#').set(1214, "!!!");
    EXPECT_TRUE(Passes(record));
}

struct FieldCase
{
    int offset;
    const char* value;
    bool passes;
};

TEST(MdsCharacterCheck, MultiCharacterFields)
{
    // A field must be of one kind throughout: digits, dashes or, at 1208 and 1210, blanks.
    // Mixtures such as "12-0" or " 5" fail. The two-digit fields also have an upper limit, 14 at
    // 872 and 874 and 15 at 1208, so "14" passes at 872 where "15" fails.
    const FieldCase cases[] = {
        {822, "----", true},  {822, "0120", true},  {822, "9999", true},  {822, " 120", false},
        {822, "    ", false}, {822, "--12", false}, {822, "12-0", false}, {827, "012a", false},
        {832, "0000", true},  {832, "-000", false},
        {872, "--", true},    {872, "00", true},    {872, "09", true},    {872, "10", true},
        {872, "14", true},    {872, "15", false},   {872, "20", false},   {872, "  ", false},
        {872, "-0", false},   {874, "14", true},    {874, "15", false},   {874, "1-", false},
        {1208, "--", true},   {1208, "  ", true},   {1208, "00", true},   {1208, "15", true},
        {1208, "16", false},  {1208, "19", false},  {1208, " 5", false},  {1208, "5 ", false},
        {1210, "----", true}, {1210, "    ", true}, {1210, "0520", true}, {1210, "  12", false},
        {1210, "12  ", false}, {1210, "-- -", false},
    };
    for (const FieldCase& c : cases) {
        MdsRecordBuilder record;
        record.set(c.offset, c.value);
        EXPECT_EQ(Passes(record), c.passes) << "offset " << c.offset << " \"" << c.value << "\"";
    }
}

// A zero is neither digit, dash nor blank, so it fails inside a multi-character field although a
// one-character item lets it pass. This is what makes a record that is cut off at 1210 fail.
TEST(MdsCharacterCheck, RecordEndingBeforeAMultiCharacterFieldFails)
{
    MdsRecordBuilder shortRecord;
    shortRecord.truncate(1210);
    EXPECT_FALSE(Passes(shortRecord));

    MdsRecordBuilder inField;
    inField.set(824, '\0');
    EXPECT_FALSE(Passes(inField));
}

TEST(MdsCharacterCheck, DefaultRecordAndAllDashesPass)
{
    EXPECT_TRUE(Passes(MdsRecordBuilder()));

    MdsRecordBuilder dashes;
    // Walking the rule table itself, instead of a list of offsets, makes a newly added rule part
    // of this test. Offset 261 is left out because its set has no dash; it keeps the default
    // value.
    for (const MdsItemRule& rule : MdsItemRules())
        if (rule.offset != 261)
            dashes.set(rule.offset, std::string(rule.length, '-'));
    EXPECT_TRUE(Passes(dashes));
}

} // namespace
