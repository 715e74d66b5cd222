#pragma once

#include <QByteArray>
#include <memory>

class CCommOptsDlg;

// The session profile the client works with: the one the Session Profile
// dialog or the start-up choice fills, or the one a session asked for by
// name.
class SessionProfileHolder
{
public:
    SessionProfileHolder();
    ~SessionProfileHolder();

    // A fresh holder over the profile file, for the dialog or the start-up
    // profile.
    CCommOptsDlg& Renew(bool useLoginDialog);
    // The holder loaded with that session profile (kept when it already
    // is); null when the profile does not exist.
    CCommOptsDlg* Find(const QByteArray& name);
    void Reset();

private:
    std::unique_ptr<CCommOptsDlg> m_profile;
};
