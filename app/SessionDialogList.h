#pragma once

#include <TvDialog.h>

#include <QList>
#include <QPointer>

class QDialog;

// The session's dialogs (every CTvDialog, from construction to
// destruction): hidden while the session is locked, shown again when it is
// unlocked, and ended by a sign-off that drops or reopens the session.
// While it lives, new dialogs register here.
class SessionDialogList : public TvDialogRegistry
{
public:
    SessionDialogList();
    ~SessionDialogList() override;

    void RegisterModelessDialog(QDialog* dialog, bool add) override;
    // Hidden, not ended: a dialog in its modal run goes on, with what the
    // user typed, once it is shown again.
    void HideVisible();
    // The dialogs HideVisible hid (and that still exist).
    void ShowHidden();
    // Every registered dialog ends with that result; none is shown again.
    void EndAll(int result);

private:
    QList<QPointer<QDialog>> m_dialogs;
    QList<QPointer<QDialog>> m_hiddenByLock;
};
