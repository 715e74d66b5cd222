/*
 * Turns each .script file in the terminal test data folder into a parameterized test of its own,
 * which hands the file's path to RunTerminalScript.
 */
#include "ScriptHarness.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

QStringList ScriptNames()
{
    return QDir(QStringLiteral(BP_TEST_DATA "/terminal"))
        .entryList({QStringLiteral("*.script")}, QDir::Files, QDir::Name);
}

class TerminalScript : public ::testing::TestWithParam<QString>
{
};

TEST_P(TerminalScript, Runs)
{
    RunTerminalScript(QStringLiteral(BP_TEST_DATA "/terminal/") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Families, TerminalScript, ::testing::ValuesIn(ScriptNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             // gtest allows only letters, digits and underscores here, so
                             // a-b.script becomes a_b.
                             return info.param.section('.', 0, 0).replace('-', '_').toStdString();
                         });

} // namespace
