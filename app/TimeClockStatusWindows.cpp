/*
 * Manages two independent, non-blocking status windows for time-clock sessions. The connect status
 * is built on first use, updated in place and discarded on close; the remote status is built once
 * from the primary session's profile section and afterwards only hidden or shown. Both are
 * children of the primary window's frame when there is one, and QPointers notice if that frame
 * takes them with it.
 */
#include "TimeClockStatusWindows.h"

#include "AppOptions.h"
#include "BxCmdInfo.h"
#include "MainFrame.h"
#include "SessionWindow.h"

#include <Folders.h>
#include <IniFile.h>
#include <SessionLink.h>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

TimeClockStatusWindows::TimeClockStatusWindows(const CAppOptions& options, const CBxCmdInfo& commandLine,
                                               ProcessRunner& programs,
                                               std::function<CSessionWindow*()> primaryWindow,
                                               std::function<void(const QByteArray&)> reopen)
    : m_options(options), m_commandLine(commandLine), m_programs(programs),
      m_primaryWindow(std::move(primaryWindow)), m_reopen(std::move(reopen))
{
}

TimeClockStatusWindows::~TimeClockStatusWindows()
{
    // A window already destroyed with its parent frame reads as null here, and deleting null does
    // nothing.
    delete m_connectStatus;
    delete m_remoteStatus;
}

void TimeClockStatusWindows::ShowConnectStatus(const QByteArray& caption, const QByteArray& text)
{
    if (!m_connectStatus) {
        CSessionWindow* window = m_primaryWindow();
        m_connectStatus = new QDialog(window ? &window->frame() : nullptr);
        m_connectStatus->setModal(false);
        auto* label = new QLabel(m_connectStatus);
        label->setObjectName(QStringLiteral("text"));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(320);
        (new QVBoxLayout(m_connectStatus))->addWidget(label);
    }
    m_connectStatus->setWindowTitle(QString::fromLatin1(caption));
    // The label is found by its object name, so that name must match the one given at creation.
    m_connectStatus->findChild<QLabel*>(QStringLiteral("text"))->setText(QString::fromLatin1(text));
    m_connectStatus->show();
}

void TimeClockStatusWindows::CloseConnectStatus()
{
    if (m_connectStatus)
        m_connectStatus->deleteLater();
    // deleteLater leaves the dialog alive until the event loop runs; clearing the pointer now
    // makes the next ShowConnectStatus build a new one.
    m_connectStatus = nullptr;
}

void TimeClockStatusWindows::CreateRemoteStatus()
{
    CSessionWindow* window = m_primaryWindow();
    if (m_remoteStatus || !window)
        return;
    CSessionWindow& primary = *window;
    const QByteArray section = "Session " + primary.link().GetSessionName();
    const IniFile& ini = IniFile::profile();
    CRTCStatusDlg::Hooks hooks;
    hooks.now = [] { return QDateTime::currentSecsSinceEpoch(); };
    // Looks the primary window up again when called, as it may be gone by then; an empty name says
    // there was no line to give up.
    hooks.giveUpLine = [this] {
        CSessionWindow* window = m_primaryWindow();
        if (!window)
            return QByteArray();
        const QByteArray name = window->link().GetSessionName();
        window->link().OnConnectionDropped(1);
        return name;
    };
    hooks.reopen = m_reopen;
    hooks.program = Folders::suiteProgram(QStringLiteral("halvanex"));
    // Showing the window can take the keyboard focus, so it is handed back to the widget that had
    // it.
    QWidget* focused = QApplication::focusWidget();
    m_remoteStatus = new CRTCStatusDlg(ini.readInt(section, "StartTime", 0), ini.readInt(section, "Interval", 0),
                                       m_commandLine.timeClock, m_programs, std::move(hooks), &primary.frame());
    m_remoteStatus->show();
    if (focused)
        focused->setFocus();
}

void TimeClockStatusWindows::OnTimeClockStatus()
{
    // Scheduled runs are left out even on a station with function 5.
    if (m_options.stationFunction != 5 || m_commandLine.timeClock)
        return;
    if (!m_remoteStatus) {
        CreateRemoteStatus();
        return;
    }
    // A window just created is already showing, hence the return above; toggling it here would
    // hide it at once.
    m_remoteStatus->setVisible(!m_remoteStatus->isVisible());
}
