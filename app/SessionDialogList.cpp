#include "SessionDialogList.h"

#include <QDialog>

SessionDialogList::SessionDialogList()
{
    CTvDialog::setRegistry(this);
}

SessionDialogList::~SessionDialogList()
{
    // The session's dialogs outlive the list by a moment (the frames go
    // after it): they must not tell it they are gone.
    CTvDialog::setRegistry(nullptr);
}

void SessionDialogList::RegisterModelessDialog(QDialog* dialog, bool add)
{
    m_dialogs.removeAll(dialog);
    if (add)
        m_dialogs.append(dialog);
}

void SessionDialogList::HideVisible()
{
    for (const QPointer<QDialog>& dialog : std::as_const(m_dialogs))
        if (dialog && dialog->isVisible()) {
            dialog->hide();
            m_hiddenByLock.append(dialog);
        }
}

void SessionDialogList::ShowHidden()
{
    for (const QPointer<QDialog>& dialog : std::exchange(m_hiddenByLock, {}))
        if (dialog)
            dialog->show();
}

void SessionDialogList::EndAll(int result)
{
    m_hiddenByLock.clear();
    const QList<QPointer<QDialog>> dialogs = m_dialogs;
    for (const QPointer<QDialog>& dialog : dialogs)
        if (dialog)
            dialog->done(result);
}
