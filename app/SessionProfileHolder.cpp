/*
 * Keeps at most one session profile, owned here, and lends it out by reference or pointer.
 */
#include "SessionProfileHolder.h"

#include <CommOptsDlg.h>
#include <IniFile.h>

SessionProfileHolder::SessionProfileHolder() = default;
SessionProfileHolder::~SessionProfileHolder() = default;

CCommOptsDlg& SessionProfileHolder::Renew(bool useLoginDialog)
{
    m_profile = std::make_unique<CCommOptsDlg>(IniFile::profile());
    m_profile->useLoginDialog = useLoginDialog;
    return *m_profile;
}

CCommOptsDlg* SessionProfileHolder::Find(const QByteArray& name)
{
    if (!m_profile || m_profile->profileName != name) {
        // A failed lookup leaves the held profile as it was; a success deletes it, so earlier
        // pointers to it dangle.
        auto profile = std::make_unique<CCommOptsDlg>(IniFile::profile());
        if (!profile->FindProfile(name))
            return nullptr;
        m_profile = std::move(profile);
    }
    return m_profile.get();
}

void SessionProfileHolder::Reset()
{
    m_profile.reset();
}
