/*
 * Turns a host request for a file copy into a run of the copy program and sends the outcome back
 * to the host. The run method parses the request, checks the host and that no other copy is
 * running, gathers account and port, and starts the helper through a CSecureTxfr window. From then
 * on m_copy tracks that window until it is destroyed.
 */
#include "SecureCopyStarter.h"

#include "HalvaneApp.h"
#include "SessionWindow.h"

#include <CommOptsDlg.h>
#include <Folders.h>
#include <HalvaneDoc.h>
#include <HostCommandLog.h>
#include <IniFile.h>
#include <LoginCredentials.h>
#include <ProcessRunner.h>
#include <SessionLink.h>
#include <SystemSettings.h>
#include <TransferCommands.h>

#include <HalvaneView.h>

SecureCopyStarter::SecureCopyStarter(CSessionWindow& window, CHalvaneApp& app)
    : m_window(window), m_app(app), m_runner(std::make_unique<ProcessRunner>())
{
}

SecureCopyStarter::~SecureCopyStarter()
{
    // The copy window uses *m_runner, and members are destroyed after this body, so the window has
    // to go first. If it is already gone, the QPointer is null and delete does nothing.
    delete m_copy.data();
}

int SecureCopyStarter::run(CHalvaneDoc& doc, unsigned char, const QByteArray& argument)
{
    const std::optional<TransferCommands::SecureCopyRequest> request = TransferCommands::ParseSecureCopy(argument);
    if (!request)
        return 0;
    const auto fail = [&doc](const char* why, const QByteArray& what) {
        qCWarning(lcHostCommand, why, what.constData());
        doc.Send("FAIL\n", false);
        return 0;
    };
    if (!TransferCommands::SecureCopyHostAllowed(request->host, m_app.station().hostAddress, IniFile::profile()))
        return fail("secure copy to host %s refused: not the session's host and not on the site's list",
                    request->host);
    if (m_copy)
        return fail("secure copy of %s refused: another copy runs", request->remoteFile);

    SecureCopyRun::Request copy;
    copy.localFile = QString::fromLocal8Bit(request->localFile);
    copy.remoteFile = request->remoteFile;
    copy.direction = request->direction;
    copy.host = request->host;
    copy.login = SystemSettings::value("SecureCopyAccount", "tvpscp");
    copy.password = SystemSettings::value("SecureCopyPassword", "");
    if (CCommOptsDlg* profile = m_app.sessionRequests().GetSessionProfile(m_window.link().GetSessionName()))
        copy.port = profile->securePort;

    auto* window = new CSecureTxfr(*m_runner, &m_window.view());
    // With doc as context the connection ends when the document is destroyed, so the reference in
    // the lambda is not used after that.
    QObject::connect(window, &CSecureTxfr::answered, &doc, [&doc](const QByteArray& answer) { doc.Send(answer, false); });
    const bool started = window->StartHelper(Folders::suiteProgram(QString::fromLatin1(CopyProgramName)), copy);
    WipeSecret(copy.password);
    if (!started) {
        delete window;
        return fail("secure copy of %s failed: the copy program could not be started", request->remoteFile);
    }
    // Stored only after a successful start, so a failed one does not block the next request.
    m_copy = window;
    if (request->hide == 0)
        window->show();
    return 0;
}
