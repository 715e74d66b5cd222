/*
 * Prepares the start folder and the program folder, then launches the main program and returns an
 * exit code. InitInstance() runs the steps in a fixed order: the folder check comes before
 * anything is written, and the profile is refreshed before it is set and used. Only a network
 * start folder or a failed launch ends the start with 1; a failed profile copy or an unusable
 * update table is shown to the user and the start goes on.
 */
#include "FennickApp.h"

#include "FileInstall.h"
#include "UpdateInstaller.h"
#include "UpdateTable.h"

#include <Folders.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <ProcessRunner.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <linux/magic.h>
#include <sys/vfs.h>

namespace {

constexpr const char* kProfileName = "halvane.ini";

// File systems whose files live on another machine.
bool IsNetworkFileSystem(const QString& folder)
{
    struct statfs info{};
    // A folder that cannot be examined counts as local, so the start is not refused for it.
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    constexpr long kCifs = 0xFF534D42;
    constexpr long kSmb2 = 0xFE534D42;
    constexpr long kAfs = 0x5346414F;
    const long type = long(info.f_type);
    return type == NFS_SUPER_MAGIC || type == SMB_SUPER_MAGIC || type == kCifs || type == kSmb2
           || type == kAfs || type == CODA_SUPER_MAGIC;
}

} // namespace

CFennickApp::CFennickApp(UpdateProgress& progress, ProcessRunner& runner)
    : m_progress(progress), m_runner(runner)
{
}

bool CFennickApp::RemoveVerboseSwitch(QStringList& arguments)
{
    // The lower-case form is looked for in the whole list first: from "/V", "a", "/v" the last one
    // goes, and "/V" stays and is passed on to the program.
    for (const QString& flag : {QStringLiteral("/v"), QStringLiteral("/V")}) {
        const qsizetype at = arguments.indexOf(flag);
        if (at >= 0) {
            arguments.removeAt(at);
            return true;
        }
    }
    return false;
}

bool CFennickApp::IsNetworkFolder(const QString& folder)
{
    return folder.startsWith(QLatin1String("//")) || folder.startsWith(QLatin1String("\\\\"))
           || IsNetworkFileSystem(folder);
}

bool CFennickApp::RefreshProfile(const QString& localCopy, const QString& systemCopy)
{
    const QFileInfo source(systemCopy);
    const QFileInfo target(localCopy);
    if (!source.isFile())
        return true;
    // Equal times count as up to date. The copy below keeps the source's modification time, so the
    // next start finds equal times and copies nothing until the system copy changes.
    if (target.exists() && source.lastModified() <= target.lastModified())
        return true;
    // The empty digest means no check of the contents. A busy local file also gives false, not
    // just a failed copy.
    return FileInstall::Install(systemCopy, localCopy, {{}, true}).outcome == FileInstall::Outcome::Installed;
}

int CFennickApp::InitInstance(QStringList arguments, const QString& startFolder, const QString& programFolder)
{
    if (IsNetworkFolder(startFolder)) {
        MessageBox::show(QStringLiteral("Invalid startin directory.  Please contact system administrator."),
                         MessageBox::Ok, MessageBox::Error);
        return 1;
    }
    const QString localProfile = QDir(startFolder).filePath(QLatin1String(kProfileName));
    const QString systemProfile = QDir(Folders::systemConfig()).filePath(QLatin1String(kProfileName));
    if (!RefreshProfile(localProfile, systemProfile))
        MessageBox::show(QStringLiteral("Could not copy %1 to %2.").arg(systemProfile, localProfile),
                         MessageBox::Ok, MessageBox::Warning);
    // This has to come before RecordOneTimeSetup(), which reads and writes through the profile set
    // here.
    IniFile::setProfile(localProfile);
    RecordOneTimeSetup();
    // The switch is taken out before the launch, because the remaining arguments are handed to the
    // program as they are.
    m_verbose = RemoveVerboseSwitch(arguments);
    InstallUpdates(programFolder);
    QFile::remove(QDir(startFolder).filePath(QStringLiteral("pwdchange.log")));

    const QString program = QDir(programFolder).filePath(QLatin1String(kProgram));
    ShowVerbose(QStringLiteral("Running ") + program);
    if (!m_runner.start(QStringList{program, QStringLiteral("-x")} + arguments).started()) {
        MessageBox::show(QStringLiteral("Brindlepax couldn't be started."), MessageBox::Ok, MessageBox::Error);
        return 1;
    }
    return 0;
}

void CFennickApp::RecordOneTimeSetup()
{
    // The one-time ActiveX setup has nothing to run here; the key is still
    // recorded as done.
    IniFile& profile = IniFile::profile();
    // The key is written only while it is missing or 0, so later starts leave the profile and its
    // modification time alone here.
    if (profile.readInt("Setup", "Ran Axdist", 0) == 0)
        profile.writeInt("Setup", "Ran Axdist", 1);
}

void CFennickApp::InstallUpdates(const QString& programFolder)
{
    QStringList table;
    QString message;
    if (!UpdateTable::Load(table, message)) {
        // Nothing is installed; the marker stays for a start with a usable table.
        MessageBox::show(message, MessageBox::Ok, MessageBox::Error);
        return;
    }
    UpdateInstaller(programFolder, table, m_progress).ApplyUpdates();
}

void CFennickApp::ShowVerbose(const QString& text) const
{
    if (m_verbose)
        MessageBox::show(text);
}
