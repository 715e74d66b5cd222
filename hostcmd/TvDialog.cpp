/*
 * Registers session dialogs with one shared registry and gives them a modal run that survives
 * hiding. setRegistry() must come before a dialog is built, because the constructor takes the
 * registry current at that time.
 */
#include "TvDialog.h"

#include <QEventLoop>
#include <QPointer>

namespace {

TvDialogRegistry* theRegistry = nullptr;

} // namespace

CTvDialog::CTvDialog(int resourceId, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_registry(theRegistry)
{
    setObjectName(QString::number(resourceId));
    if (m_registry)
        m_registry->RegisterModelessDialog(this, true);
}

CTvDialog::~CTvDialog()
{
    // A registry that has since been replaced or cleared is not called, as it may no longer exist.
    if (m_registry && m_registry == theRegistry)
        m_registry->RegisterModelessDialog(this, false);
}

void CTvDialog::setRegistry(TvDialogRegistry* registry)
{
    theRegistry = registry;
}

int CTvDialog::exec()
{
    // QDialog::exec ends its loop whenever the window hides; this loop ends
    // only when the dialog is done.
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    // Switched off for the run so that closing the dialog does not delete it before its result is
    // read.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const bool wasShowModal = testAttribute(Qt::WA_ShowModal);
    setAttribute(Qt::WA_ShowModal, true);
    setResult(0);
    QEventLoop loop;
    bool finishedRun = false;
    const QMetaObject::Connection ended = connect(this, &QDialog::finished, &loop, [&] {
        finishedRun = true;
        loop.exit();
    });
    // A dialog deleted during its run ends it too.
    connect(this, &QObject::destroyed, &loop, [&] {
        finishedRun = true;
        loop.exit();
    });
    QPointer<CTvDialog> guard(this);
    show();
    // The dialog may finish during show(); entering the loop then would wait for a signal already
    // sent.
    if (!finishedRun)
        loop.exec(QEventLoop::DialogExec);
    // After deletion no member may be touched, so the run returns Rejected at once.
    if (!guard)
        return Rejected;
    disconnect(ended);
    setAttribute(Qt::WA_ShowModal, wasShowModal);
    const int outcome = result();
    // Makes up for the attribute switched off above; the caller must not use such a dialog after
    // exec().
    if (deleteOnClose)
        delete this;
    return outcome;
}
