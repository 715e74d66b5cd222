// CHalvaneApp: the time clock's status windows.
#include "HalvaneApp.h"

#include "CRTCStatusDlg.h"
#include "MainFrame.h"
#include "SessionWindow.h"

#include <Folders.h>
#include <IniFile.h>
#include <SessionLink.h>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

void CHalvaneApp::ShowTimeClockStatus(CHalvaneDoc&, const QByteArray& caption, const QByteArray& text)
{
    // The dialog is built once; later calls change its title and text. The label is found again by
    // its object name, so both uses of "text" must match.
    if (!m_timeClockStatus) {
        m_timeClockStatus = new QDialog(m_window ? &m_window->frame() : nullptr);
        m_timeClockStatus->setModal(false);
        auto* label = new QLabel(m_timeClockStatus);
        label->setObjectName(QStringLiteral("text"));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(320);
        (new QVBoxLayout(m_timeClockStatus))->addWidget(label);
    }
    m_timeClockStatus->setWindowTitle(QString::fromLatin1(caption));
    m_timeClockStatus->findChild<QLabel*>(QStringLiteral("text"))->setText(QString::fromLatin1(text));
    m_timeClockStatus->show();
}

void CHalvaneApp::CloseTimeClockStatus(CHalvaneDoc&)
{
    // Deleted from the event loop, as the call may come from inside the dialog. The pointer is
    // cleared at once, so the next status builds a new one.
    if (m_timeClockStatus)
        m_timeClockStatus->deleteLater();
    m_timeClockStatus = nullptr;
}

void CHalvaneApp::CreateTimeClockStatusDlg()
{
    if (m_rtcStatus || !m_window)
        return;
    CSessionWindow& primary = *m_window;
    // A session named "demo" has its start time and interval in section "Session demo"; a missing
    // value reads as 0.
    const QByteArray section = "Session " + primary.link().GetSessionName();
    const IniFile& ini = IniFile::profile();
    CRTCStatusDlg::Hooks hooks;
    hooks.now = [] { return QDateTime::currentSecsSinceEpoch(); };
    hooks.giveUpLine = [this] {
        if (!m_window)
            return QByteArray();
        // The name is taken before the line is dropped, so it does not depend on what the drop
        // leaves in the link.
        const QByteArray name = m_window->link().GetSessionName();
        m_window->link().OnConnectionDropped(1);
        return name;
    };
    hooks.reopen = [this](const QByteArray& name) { OpenDocumentFile(name); };
    hooks.program = Folders::suiteProgram(QStringLiteral("halvanex"));
    // Showing the status window can take the keyboard focus, which goes back to the widget that
    // had it.
    QWidget* focused = QApplication::focusWidget();
    m_rtcStatus = new CRTCStatusDlg(ini.readInt(section, "StartTime", 0), ini.readInt(section, "Interval", 0),
                                    m_commandLine.timeClock, *m_programs, std::move(hooks), &primary.frame());
    m_rtcStatus->show();
    if (focused)
        focused->setFocus();
}

void CHalvaneApp::OnTimeClockStatus()
{
    // Only station function 5 has this command, and not in a time clock run. The first call
    // creates the window, later ones show or hide it.
    if (m_options.stationFunction != 5 || m_commandLine.timeClock)
        return;
    if (!m_rtcStatus) {
        CreateTimeClockStatusDlg();
        return;
    }
    m_rtcStatus->setVisible(!m_rtcStatus->isVisible());
}
