#pragma once

#include "CobblecueArguments.h"

#include <QString>
#include <QStringList>
#include <functional>

class ProcessRunner;
class WindowList;

// The document opener: starts the program that the desktop associates with
// the document, then waits for it to end, watches its document window
// (OPENFILE) or returns at once (NOWAIT).
class CCobblecueApp
{
public:
    using Pause = std::function<void(int msecs)>;
    using Report = std::function<void(const QString& message)>;

    // windows: the desktop's window list, or null and whyNoWindows when it
    // cannot be watched; report: the notes for stderr.
    CCobblecueApp(ProcessRunner& runner, WindowList* windows, QString whyNoWindows, Pause pause, Report report);

    // Returns the exit code: 0 when the program was started (and, when
    // asked, waited for or watched), 1 otherwise.
    int Run(const QStringList& arguments);

    // The argument vector that opens the document in this mode; empty with
    // a message when no program is associated with it.
    static QStringList LaunchCommand(const QString& documentPath, const CobblecueArguments& arguments,
                                     QString& message);

private:
    ProcessRunner& m_runner;
    WindowList* m_windows;
    QString m_whyNoWindows;
    Pause m_pause;
    Report m_report;
};
