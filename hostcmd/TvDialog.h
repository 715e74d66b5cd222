#pragma once

#include <QDialog>

// Where the session's dialogs make themselves known: the application hides
// them while the session is locked and ends them when a sign-off drops or
// reopens the session.
class TvDialogRegistry
{
public:
    virtual ~TvDialogRegistry() = default;
    virtual void RegisterModelessDialog(QDialog* dialog, bool add) = 0;
};

// The base of the dialogs shown over a session (ASCII table, notice, quick
// edit, points): registered with the application from construction to
// destruction. Its modal run ends only by done() (accept, reject, or the
// sign-off's end), so that hiding the window while the session is locked
// keeps the run, and what the user has typed, until it is shown again.
class CTvDialog : public QDialog
{
    Q_OBJECT
public:
    CTvDialog(int resourceId, QWidget* parent, Qt::WindowFlags flags = {});
    ~CTvDialog() override;

    int exec() override;

    // The registry every dialog made from now on joins (none: nowhere).
    static void setRegistry(TvDialogRegistry* registry);

private:
    TvDialogRegistry* m_registry;
};
