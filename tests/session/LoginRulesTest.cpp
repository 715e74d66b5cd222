/*
 * Runs the login rules script from the test data directory.
 */
#include "LoginScript.h"

#include <gtest/gtest.h>

TEST(LoginRules, HostTextsAndAnswers)
{
    RunLoginRulesScript(QStringLiteral(BP_TEST_DATA "/session/login-rules.script"));
}
