/*
 * Starts outside programs at the host's command. The run method picks a handler by code and
 * returns 0 whatever the handler achieved. Program locations come from registry values or from the
 * roles of HostPrograms, and arguments travel as separate list entries. The EIS and calibration
 * handlers report a failed start in a message box; the other two show nothing.
 */
#include "ProgramCommands.h"

#include "HostApplication.h"
#include "HostCommandCodes.h"
#include "HostPrograms.h"
#include "RegistryCommands.h"

#include <HalvaneDoc.h>
#include <IniFile.h>
#include <MessageBox.h>

#include <QCoreApplication>

namespace Code = HostCommandCodes;

namespace {

constexpr int EisProgramParameter = 9;

// A value of another type counts as missing, while an empty text is still returned as a value, so
// callers that need a non-empty one must test for it.
std::optional<QByteArray> TextValue(const char* hive, const char* key, const char* name)
{
    const std::optional<RegistryValue> v = ReadRegistryValue(hive, key, name);
    if (!v || v->type != RegistryValue::Text)
        return std::nullopt;
    return v->text;
}

// Splits at spaces only and drops the empty pieces that repeated spaces leave. Quotes have no
// special meaning, so no single word can contain a space.
QStringList Words(const QByteArray& commandLine)
{
    QStringList words;
    for (const QByteArray& w : commandLine.split(' '))
        if (!w.isEmpty())
            words.append(QString::fromLocal8Bit(w));
    return words;
}

} // namespace

int ProgramCommands::run(CHalvaneDoc&, unsigned char code, const QByteArray& argument)
{
    switch (code) {
    case Code::Notifications: OnHostCmdNotifications(argument); break;
    case Code::RunEis: OnHostCmdRunEis(); break;
    case Code::ShellOpen: OnHostCmdShellOpen(argument); break;
    case Code::TouchCalibration: RunTouchCalibration(); break;
    default: break;
    }
    return 0;
}

void ProgramCommands::OnHostCmdShellOpen(const QByteArray& target)
{
    // Opening the document or address the host names is the command's
    // purpose; it goes to the desktop's opener as one argument.
    if (!target.isEmpty())
        m_context.programs.startRole(HostPrograms::ShellOpen, {QString::fromLocal8Bit(target)});
}

void ProgramCommands::OnHostCmdNotifications(const QByteArray& sessionName)
{
    const std::optional<QByteArray> path =
        TextValue("HKEY_LOCAL_MACHINE", "Software\\TORV\\Notifications", "Path");
    // With no program registered the command ends here without a message.
    if (!path || path->isEmpty())
        return;
    const QByteArray tty = m_context.ini.readString("TTY Configuration", "TTYREAL", "");
    // Each option is one list entry, so a space in the session name does not split it in this
    // list.
    m_context.programs.run({QString::fromLocal8Bit(*path),
                            QStringLiteral("/addsession=") + QString::fromLocal8Bit(sessionName),
                            QStringLiteral("/pid=%1").arg(QCoreApplication::applicationPid()),
                            QStringLiteral("/tty=") + QString::fromLocal8Bit(tty),
                            QStringLiteral("/server=") + QString::fromLocal8Bit(m_context.app.hostAddress())});
}

void ProgramCommands::OnHostCmdRunEis()
{
    const char* key = "Software\\TORV\\EIS";
    std::optional<QByteArray> path = TextValue("HKEY_CURRENT_USER", key, "Path");
    // Only a missing value leads to the installer; an empty one is used as it stands. After the
    // installer has been run the value is read again, and if it is still missing the command ends
    // quietly.
    if (!path) {
        if (!m_context.programs.run({m_context.programs.program(HostPrograms::EisInstaller)})) {
            MessageBox::show(QStringLiteral("Unable to locate the EISInstall.Exe application in "
                                            "current Path."),
                             MessageBox::Ok, MessageBox::Information);
            return;
        }
        path = TextValue("HKEY_CURRENT_USER", key, "Path");
        if (!path)
            return;
    }
    // "Path" ends with the folder separator: the program name follows it,
    // then its arguments.
    QStringList argv = Words(m_context.doc.GetSessionParameter(EisProgramParameter, true));
    // The next step needs a first element, so an empty parameter gets an empty word and the path
    // then stands alone.
    if (argv.isEmpty())
        argv.append(QString());
    // Joined after the split, so spaces in the path survive: path "/opt/eis/" with parameter
    // "chart 12" gives "/opt/eis/chart" and "12".
    argv.front().prepend(QString::fromLocal8Bit(*path));
    if (!m_context.programs.start(argv))
        MessageBox::show(QStringLiteral("Unable to run the TVEIS.Exe application.  Please "
                                        "re-install this application."),
                         MessageBox::Ok, MessageBox::Information);
}

void ProgramCommands::RunTouchCalibration()
{
    // The alternative role is tried only when this one does not start, and the message appears
    // only when both fail.
    if (m_context.programs.startRole(HostPrograms::TouchCalibration, {}))
        return;
    if (m_context.programs.startRole(HostPrograms::TouchCalibrationAlt, {}))
        return;
    MessageBox::show(QStringLiteral("Calibration program\nnot found."), MessageBox::Ok,
                     MessageBox::Information);
}
