#pragma once

#include <HostCommandRoutine.h>
#include <SecureTxfr.h>

#include <QPointer>
#include <memory>

class CHalvaneApp;
class CSessionWindow;
class ProcessRunner;

// The host's secure copy (0x9A) of one session window: the copy program
// beside halvanex copies between the PC and the session's host (or a host of
// the site's list) with the site's copy account, and the host gets
// "DONE\n", "FAIL\n" or "CANCEL\n". One copy runs at a time.
class SecureCopyStarter : public HostCommandRoutine
{
public:
    static constexpr const char* CopyProgramName = "halvanet";

    SecureCopyStarter(CSessionWindow& window, CHalvaneApp& app);
    ~SecureCopyStarter() override;

    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;
    CSecureTxfr* window() const { return m_copy; }

private:
    CSessionWindow& m_window;
    CHalvaneApp& m_app;
    std::unique_ptr<ProcessRunner> m_runner;
    QPointer<CSecureTxfr> m_copy;
};
