#pragma once

#include <QString>
#include <QStringList>

class ProcessRunner;
class UpdateProgress;

// The launcher: refuses a network start folder, refreshes halvane.ini from
// the system configuration folder, installs pending updates in the program
// folder, removes pwdchange.log and starts halvanex from the program folder
// with "-x" and the rest of its own arguments, without waiting for it.
class CFennickApp
{
public:
    static constexpr const char* kProgram = "halvanex";

    CFennickApp(UpdateProgress& progress, ProcessRunner& runner);

    // startFolder: the current folder; programFolder: fennick's own folder.
    // Returns the exit code: 0 once halvanex is started.
    int InitInstance(QStringList arguments, const QString& startFolder, const QString& programFolder);

    // Removes the first argument that is exactly "/v", or when there is
    // none the first that is exactly "/V"; true when one was removed.
    static bool RemoveVerboseSwitch(QStringList& arguments);

    // A start folder on a network share: a "//server" or "\\server" name, or
    // a folder on a network file system.
    static bool IsNetworkFolder(const QString& folder);

    // Copies the system copy of the INI file over the local one when it
    // exists and the local one is missing or strictly older. False only when
    // a copy was due and failed.
    static bool RefreshProfile(const QString& localCopy, const QString& systemCopy);

private:
    void RecordOneTimeSetup();
    void InstallUpdates(const QString& programFolder);
    void ShowVerbose(const QString& text) const;

    UpdateProgress& m_progress;
    ProcessRunner& m_runner;
    bool m_verbose = false;
};
