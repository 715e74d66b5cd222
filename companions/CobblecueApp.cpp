#include "CobblecueApp.h"

#include "DesktopEntry.h"
#include "DocumentWatcher.h"
#include "MimeApplication.h"

#include <MessageBox.h>
#include <ProcessRunner.h>

#include <QFile>
#include <QFileInfo>

CCobblecueApp::CCobblecueApp(ProcessRunner& runner, WindowList* windows, QString whyNoWindows, Pause pause,
                             Report report)
    : m_runner(runner), m_windows(windows), m_whyNoWindows(std::move(whyNoWindows)), m_pause(std::move(pause)),
      m_report(std::move(report))
{
}

QStringList CCobblecueApp::LaunchCommand(const QString& documentPath, const CobblecueArguments& arguments,
                                         QString& message)
{
    const QStringList types = MimeApplication::TypesOf(documentPath);
    const QString entryPath = MimeApplication::DesktopEntryFor(types);
    DesktopEntry entry;
    if (entryPath.isEmpty() || !DesktopEntry::Load(entryPath, entry)) {
        message = QStringLiteral("no program is associated with %1 (%2)").arg(documentPath, types.first());
        return {};
    }
    int documentIndex = -1;
    QStringList command = entry.Command(documentPath, documentIndex);
    if (command.isEmpty()) {
        message = QStringLiteral("%1 has no program to start").arg(entryPath);
        return {};
    }
    if (arguments.mode == CobblecueArguments::Mode::Eis) {
        // The EIS chart program imports the document it is given.
        command = command.mid(0, documentIndex + 1) + QStringList{QStringLiteral("/x"), QStringLiteral("import")}
                  + command.mid(documentIndex + 1);
    }
    return command + arguments.passedExtras();
}

int CCobblecueApp::Run(const QStringList& argumentList)
{
    const CobblecueArguments arguments = CobblecueArguments::Parse(argumentList);
    if (arguments.document.isEmpty()) {
        MessageBox::show(QStringLiteral("Usage: cobblecue [filename]"));
        return 1;
    }
    QFile document(arguments.document);
    if (!document.open(QIODevice::ReadOnly)) {
        MessageBox::show(QStringLiteral("cobbleCue: Cannot open input file!"));
        return 1;
    }
    const QString path = QFileInfo(arguments.document).canonicalFilePath();
    document.close();

    QString message;
    const QStringList command = LaunchCommand(path, arguments, message);
    if (command.isEmpty()) {
        m_report(message);
        return 1;
    }
    QList<WindowList::WindowId> before;
    if (arguments.mode == CobblecueArguments::Mode::OpenFile && m_windows) {
        for (const WindowList::Window& window : m_windows->TopLevelWindows())
            before.append(window.id);
    }
    const ProcessRunner::StartResult started = m_runner.start(command);
    if (!started.started()) {
        m_report(QStringLiteral("%1 could not be started: %2").arg(command.first(), started.errorText));
        return 1;
    }
    switch (arguments.mode) {
    case CobblecueArguments::Mode::NoWait:
        return 0;
    case CobblecueArguments::Mode::OpenFile:
        if (m_windows) {
            DocumentWatcher(*m_windows, QFileInfo(path).fileName(), before, m_pause).Watch();
            return 0;
        }
        m_report(QStringLiteral("cannot watch the document's window (%1); waiting for the program to end")
                     .arg(m_whyNoWindows));
        break;
    case CobblecueArguments::Mode::Wait:
    case CobblecueArguments::Mode::Eis:
        break;
    }
    m_runner.waitForFinished(started.pid);
    return 0;
}
