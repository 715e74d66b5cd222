/*
 * Shows a notice and, when another window was in front before it, offers to return there. The
 * constructor notes that window before the dialog is shown. Returning ends the dialog in two
 * steps: accept sets m_returning and brings the other window forward, and changeEvent closes the
 * notice once it loses the activation.
 */
#include "NoticeDlg.h"

#include <IniFile.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr const char* optionsSection = "Options Section";
constexpr const char* returnKey = "ReturnAfterNotice";
} // namespace

CNoticeDlg::CNoticeDlg(const QByteArray& text, IniFile& profile, QWidget* mainWindow)
    : CTvDialog(ResourceId, mainWindow), m_profile(profile), m_mainWindow(mainWindow),
      m_previous(theForegroundWindows().Active())
{
    setWindowTitle(QStringLiteral("Brindlepax"));
    auto* label = new QLabel(QString::fromLatin1(text), this);
    label->setObjectName(QString::number(IdText));
    label->setWordWrap(true);
    label->setMinimumWidth(320);
    m_returnCheck = new QCheckBox(this);
    m_returnCheck->setObjectName(QString::number(IdReturn));
    m_returnAfterNotice = m_profile.readInt(optionsSection, returnKey, 1) != 0;
    m_returnCheck->setChecked(m_returnAfterNotice);
    m_returnCheck->setVisible(!PreviousIsMainWindow());
    m_returnCheck->setText(ReturnText(m_previous));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNoticeDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_returnCheck);
    layout->addWidget(buttons);
}

// An unknown previous window (id 0) or a missing main window counts as the main one too: there is
// then nowhere to return to, and the check box stays hidden.
bool CNoticeDlg::PreviousIsMainWindow() const
{
    return m_previous.id == 0 || !m_mainWindow || m_previous.id == quint32(m_mainWindow->window()->winId());
}

QString CNoticeDlg::ReturnText(const ForegroundWindows::Window& window)
{
    const QString name = window.desktop ? QStringLiteral("desktop")
                         : window.title.isEmpty() ? QStringLiteral("(untitled)")
                                                  : window.title;
    return QStringLiteral("Return to ") + name;
}

void CNoticeDlg::accept()
{
    // A second OK is ignored while the notice waits to lose the activation.
    if (m_returning)
        return;
    const bool checked = m_returnCheck->isChecked();
    if (checked != m_returnAfterNotice) {
        m_returnAfterNotice = checked;
        m_profile.writeInt(optionsSection, returnKey, checked ? 1 : 0);
    }
    if (!PreviousIsMainWindow()) {
        if (checked) {
            // Set before the call, because the activation may already change during it and
            // changeEvent acts only on this flag. If the call fails, the flag is reset and the
            // notice ends at once.
            m_returning = true;
            // The notice ends once the window brought to the front takes the activation.
            if (theForegroundWindows().BringToFront(m_previous.id))
                return;
            m_returning = false;
        } else if (m_mainWindow && m_mainWindow->window()->isMinimized()) {
            m_mainWindow->window()->showNormal();
        }
    }
    QDialog::accept();
}

void CNoticeDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && m_returning && !isActiveWindow()) {
        m_returning = false;
        // The base method is called directly; the class's own accept() would start the return
        // again.
        QDialog::accept();
    }
}
