/*
 * Carries out the host's file commands on the local disk. run unpacks the argument and calls one
 * handler; the handlers that change a file first pass its name through WritablePath and stop
 * silently when it is refused. Those names are relative to the process's current folder, which the
 * file dialog handler therefore restores. Only the time query and the dialog send a reply; the
 * run-time check answers through a file.
 */
#include "FileCommands.h"

#include "HostArguments.h"
#include "HostCommandCodes.h"
#include "HostCommandLog.h"
#include "HostDialogs.h"

#include <HalvaneDoc.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <filesystem>
#include <system_error>

namespace Code = HostCommandCodes;

namespace {

// A name the host gives for a file that a command changes; refused names
// are logged.
std::optional<QString> WritablePath(unsigned char code, const QByteArray& name)
{
    // An empty optional means refused, and callers must return before touching the disk. The code
    // is passed in only for the log line.
    std::optional<QString> path = HostArguments::ConfinedPath(name);
    if (!path)
        qCWarning(lcHostCommand, "host command 0x%02X: file name %s refused (outside the current "
                                 "folder)",
                  code, name.constData());
    return path;
}

} // namespace

int FileCommands::run(CHalvaneDoc&, unsigned char code, const QByteArray& argument)
{
    switch (code) {
    case Code::SetFileTime: {
        // The time comes before the name: "86400|a.txt" sets a.txt to 2 January 1970, UTC. Without
        // a separator the whole argument is the name and the time is 0, the start of 1970.
        const HostArguments::Split split = HostArguments::SplitFirst(argument, '|');
        if (split.found)
            OnHostCmdSetFileTime(split.after, HostArguments::Number(split.before));
        else
            OnHostCmdSetFileTime(argument, 0);
        break;
    }
    case Code::InstallNewFile: OnHostCmdInstallNewFile(argument); break;
    case Code::GetFileTime: OnHostCmdGetFileTime(argument); break;
    case Code::SelectFiles: OnHostCmdSelectFiles(argument); break;
    case Code::CheckLocalRuntime: OnHostCmdCheckLocalRuntime(argument); break;
    default: break;
    }
    return 0;
}

void FileCommands::OnHostCmdGetFileTime(const QByteArray& file)
{
    // The host may ask for the time of any file it names (a query that
    // changes nothing), so the name is not confined.
    const QFileInfo info(HostArguments::LocalPath(file));
    qint32 seconds = 0;
    // The reply carries the low 32 bits as a signed number, so times from 2038 on turn negative:
    // 2147483648 is sent as -2147483648. A missing file or an empty name gives 0.
    if (!file.isEmpty() && info.exists())
        seconds = qint32(quint32(quint64(info.lastModified().toSecsSinceEpoch())));
    m_context.doc.Send(QByteArray::number(seconds) + '\n', true);
}

void FileCommands::OnHostCmdSetFileTime(const QByteArray& file, qint64 time)
{
    const std::optional<QString> path = WritablePath(Code::SetFileTime, file);
    if (!path)
        return;
    // The file must be open for its time to be set, and ExistingOnly keeps a missing file from
    // being created.
    QFile f(*path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return;
    if (!f.setFileTime(QDateTime::fromSecsSinceEpoch(time, QTimeZone::utc()),
                       QFileDevice::FileModificationTime))
        qCInfo(lcHostCommand) << "file time of" << *path << "not set:" << f.errorString();
}

void FileCommands::OnHostCmdInstallNewFile(const QByteArray& name)
{
    const std::optional<QString> path = WritablePath(Code::InstallNewFile, name);
    if (!path)
        return;
    const std::filesystem::path target = QFile::encodeName(*path).toStdString();
    std::filesystem::path source = target;
    // The suffix is added to the full name: a.exe is replaced from a.exe.new.
    source += ".new";
    std::error_code error;
    // The error_code overloads report failure through error instead of throwing. Without a regular
    // .new file there is nothing to install and the target stays as it is.
    if (!std::filesystem::is_regular_file(source, error))
        return;
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        qCInfo(lcHostCommand, "new copy of %s not installed: %s", name.constData(),
               error.message().c_str());
        return;
    }
    // Removal comes last, so a failed copy leaves the .new file in place for another attempt.
    std::filesystem::remove(source, error);
}

void FileCommands::OnHostCmdCheckLocalRuntime(const QByteArray& file)
{
    const std::optional<QString> path = WritablePath(Code::CheckLocalRuntime, file);
    if (!path)
        return;
    QFile answer(*path);
    // The answer file is emptied before the check, so an old "YY" cannot survive: an empty file
    // means the run time could not be opened.
    if (!answer.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QFile runTime(QString::fromLatin1(RunTimeFile));
    if (runTime.open(QIODevice::ReadOnly))
        answer.write("YY");
}

void FileCommands::OnHostCmdSelectFiles(const QByteArray& argument)
{
    const FileSelection::Request request = FileSelection::Parse(argument);
    // A file dialog can change the process's current folder, which would shift every relative name
    // in later commands.
    const QString folder = QDir::currentPath();
    const FileSelection::Answer answer = m_context.dialogs.runFileDialog(request);
    QDir::setCurrent(folder);
    m_context.doc.Send(FileSelection::Reply(answer), true);
}
