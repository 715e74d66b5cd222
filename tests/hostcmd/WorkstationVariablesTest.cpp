/*
 * Runs short command sequences against a fresh WorkstationVariables and compares the lines it
 * would report. Codes 0xC6 and 0xC8 set a variable and 0xC7 removes one. Setting an existing name
 * drops the old entry and appends the new one, so after A=1, B=2, A=3 the order is B, A.
 */
#include <WorkstationVariables.h>

#include <gtest/gtest.h>

namespace {

struct VariableCase
{
    const char* name;
    std::vector<std::pair<unsigned char, QByteArray>> commands;
    QByteArrayList lines;
};

TEST(WorkstationVariablesTest, SetReplaceAndRemoveByCode)
{
    const VariableCase cases[] = {
        {"set", {{0xC6, "A=1"}}, {"A 1\r"}},
        {"the last setting wins",
         {{0xC8, "CHANGETORVPWD=TRUE"}, {0xC8, "CHANGETORVPWD=FALSE"}},
         {"CHANGETORVPWD FALSE\r"}},
        {"0xC7 only removes", {{0xC8, "CHANGETORVPWD=TRUE"}, {0xC7, "CHANGETORVPWD=TRUE"}}, {}},
        {"0xC7 adds nothing", {{0xC7, "B=2"}}, {}},
        {"first '=' separates", {{0xC6, "A=B=C"}}, {"A B=C\r"}},
        {"an empty value removes", {{0xC6, "A=1"}, {0xC6, "A="}}, {}},
        {"a bare name removes", {{0xC6, "A=1"}, {0xC6, "A"}}, {}},
        {"an empty text does nothing", {{0xC6, "A=1"}, {0xC6, ""}}, {"A 1\r"}},
        {"order of last setting",
         {{0xC6, "A=1"}, {0xC6, "B=2"}, {0xC6, "A=3"}},
         {"B 2\r", "A 3\r"}},
        {"names are case-sensitive", {{0xC6, "a=1"}, {0xC6, "A=2"}}, {"a 1\r", "A 2\r"}},
        {"a name is matched with its '='", {{0xC6, "AB=1"}, {0xC7, "A"}}, {"AB 1\r"}},
    };
    for (const VariableCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorkstationVariables variables;
        for (const auto& [code, text] : c.commands)
            variables.Set(code, text);
        EXPECT_EQ(variables.ReportLines(), c.lines);
    }
}

} // namespace
