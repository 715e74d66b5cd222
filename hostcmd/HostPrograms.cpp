/*
 * Finds the local program for a role in the site settings and starts programs through the process
 * runner. run and startRole both go through start, so the check for an empty name and the logging
 * of a failed start apply to them too.
 */
#include "HostPrograms.h"

#include "HostCommandLog.h"

#include <IniFile.h>
#include <ProcessRunner.h>

namespace {

struct RoleSetting
{
    const char* key;
    const char* program;
};

// Setting names and their defaults, by role.
constexpr RoleSetting RoleSettings[] = {
    {"Shell Open", "xdg-open"},
    {"Shell Print", "lp"},
    {"EIS Installer", "eisinstall"},
    {"Touch Calibration", "xinput_calibrator"},
    {"Touch Calibration 2", "touchcfg"},
    {"Chart Viewer", "kxvps"},
};

} // namespace

QString HostPrograms::program(Role role) const
{
    // The role is the table index, so the rows above must keep the order of the Role enum.
    const RoleSetting& s = RoleSettings[role];
    return QString::fromLocal8Bit(m_ini.readString("Site Programs", s.key, s.program));
}

qint64 HostPrograms::start(const QStringList& argv)
{
    if (argv.isEmpty() || argv.front().isEmpty())
        return 0;
    const ProcessRunner::StartResult result = m_runner.start(argv);
    if (!result.started())
        qCWarning(lcHostCommand) << "program" << argv.front() << "not started:" << result.errorText;
    return result.pid;
}

bool HostPrograms::run(const QStringList& argv)
{
    const qint64 pid = start(argv);
    if (!pid)
        return false;
    // The exit code is not looked at: true means the program was started, not that it succeeded.
    m_runner.waitForFinished(pid);
    return true;
}

qint64 HostPrograms::startRole(Role role, const QStringList& arguments)
{
    return start(QStringList{program(role)} + arguments);
}
