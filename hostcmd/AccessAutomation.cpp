/*
 * Runs the database import that the host steers by code byte: RunCode hands each code to
 * OnHostCmdAccess, which works on an importer created at the first import and dropped when an
 * import fails. The session parameters are read again for each step, so a close deletes the files
 * they name at that moment, whatever was imported before.
 */
#include "AccessAutomation.h"

#include "AccessImporter.h"
#include "HostCommandLog.h"
#include "OfficeFiles.h"

#include <HalvaneDoc.h>
#include <MessageBox.h>
#include <OfficeSuite.h>

#include <QApplication>
#include <QFile>

namespace {

constexpr int DatabaseParameter = 13;
constexpr int TextParameter = 14;

} // namespace

AccessAutomation::AccessAutomation(HostCommandContext& context, OfficeSuite& suite)
    : m_context(context), m_suite(suite)
{
}

AccessAutomation::~AccessAutomation()
{
    // Qt's override cursor belongs to the whole application, so a wait the host never ended would
    // outlast this object without this call.
    SetWaitCursor(false);
}

void AccessAutomation::RunCode(int code)
{
    OnHostCmdAccess(code);
}

void AccessAutomation::OnHostCmdAccess(int code)
{
    switch (code) {
    case ImportText:
        Import();
        break;
    case CloseDatabase:
        // The suite is asked to close the database before the file is deleted. Without an importer
        // the deletions still run.
        if (accessDriver)
            accessDriver->CloseDatabase();
        DeleteParameterFile(TextParameter);
        DeleteParameterFile(DatabaseParameter);
        break;
    case BeginWait:
    case EndWait:
        SetWaitCursor(code == BeginWait);
        break;
    case DisconnectCleanup:
        if (m_context.doc.options.disconnectOn255)
            DeleteParameterFile(TextParameter);
        break;
    default:
        break;
    }
}

void AccessAutomation::Import()
{
    if (!accessDriver) {
        if (!m_suite.installed()) {
            MessageBox::show(QStringLiteral("Unable to start Microsoft Access."));
            return;
        }
        accessDriver = std::make_unique<CAccessImporter>(m_suite);
    }
    const QString database = OfficeFiles::InCurrentFolder(m_context.doc.GetSessionParameter(DatabaseParameter, true));
    const QString text = OfficeFiles::InCurrentFolder(m_context.doc.GetSessionParameter(TextParameter, true));
    if (database.isEmpty() || text.isEmpty() || !accessDriver->Import(database, text)) {
        // Dropping the importer also drops its memory of a suite that would not start, so the next
        // import tries again.
        accessDriver.reset();
        MessageBox::show(QStringLiteral("Microsoft Access or file(s) not found."));
    }
}

void AccessAutomation::DeleteParameterFile(int parameter)
{
    const QString path = OfficeFiles::InCurrentFolder(m_context.doc.GetSessionParameter(parameter, true));
    if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path))
        qCWarning(lcHostCommand) << "could not delete" << path;
}

void AccessAutomation::SetWaitCursor(bool on)
{
    // Qt stacks override cursors; this test keeps at most one pushed from here, so a repeated
    // begin or a stray end changes nothing.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
