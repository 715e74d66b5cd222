#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class IniFile;
class ProcessRunner;

// The local programs that host commands start, always from an argument
// vector. The programs that stand in for the PC's own tools are site
// settings of section "Site Programs" with Linux defaults of the same role.
class HostPrograms
{
public:
    enum Role { ShellOpen, ShellPrint, EisInstaller, TouchCalibration, TouchCalibrationAlt, ChartViewer };

    HostPrograms(IniFile& ini, ProcessRunner& runner) : m_ini(ini), m_runner(runner) {}

    // The program of a role: the setting, else its default.
    QString program(Role role) const;

    // Starts the program (argv[0] searched on PATH); the pid, 0 when it did
    // not start (logged).
    qint64 start(const QStringList& argv);
    // Starts the program and blocks until it ends; false when it did not
    // start.
    bool run(const QStringList& argv);
    // The role's program with the arguments.
    qint64 startRole(Role role, const QStringList& arguments);

private:
    IniFile& m_ini;
    ProcessRunner& m_runner;
};
