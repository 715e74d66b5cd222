/*
 * Supplies defaults that do nothing: false reports that no password was given, no refusal was
 * handled and no user was accepted.
 */
#include "PasswordChangeHooks.h"

bool PasswordChangeHooks::OnPasswordChangePrompt(CHalvaneDoc&, const QByteArray&)
{
    return false;
}

void PasswordChangeHooks::SendNewPassword(CHalvaneDoc&) {}

void PasswordChangeHooks::FinishChange(CHalvaneDoc&, FinishAt) {}

bool PasswordChangeHooks::HandleRefusal(CHalvaneDoc&, RefusalRules)
{
    return false;
}

bool PasswordChangeHooks::acceptUser(CHalvaneDoc&, int, const QByteArray&)
{
    return false;
}
