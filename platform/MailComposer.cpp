/*
 * Starts the desktop's mail composer through ProcessRunner and holds the caller in a nested event
 * loop until the process ends, with the application's visible windows disabled. Arguments() builds
 * the command line; compose() runs it and turns a start error or exit status into a Result. The
 * windows are enabled again before the owner is activated.
 */
#include "MailComposer.h"

#include "ProcessRunner.h"

#include <QApplication>
#include <cerrno>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>
#include <QWidget>

Q_LOGGING_CATEGORY(lcMail, "brindlepax.mail")

namespace {

// xdg-email's status when no program to compose mail was found.
constexpr int ToolNotFound = 3;

// Disables every shown window of the application for its lifetime and
// enables them again afterwards.
class WindowsDisabled
{
public:
    WindowsDisabled()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->isEnabled()) {
                // Only windows changed here are recorded, so one that was already disabled stays
                // so.
                window->setEnabled(false);
                m_disabled.append(window);
            }
    }
    ~WindowsDisabled()
    {
        for (const QPointer<QWidget>& window : std::as_const(m_disabled))
            if (window)
                window->setEnabled(true);
    }
    WindowsDisabled(const WindowsDisabled&) = delete;
    WindowsDisabled& operator=(const WindowsDisabled&) = delete;

private:
    // Guarded pointers, as a window may be destroyed while the composer runs.
    QList<QPointer<QWidget>> m_disabled;
};

} // namespace

// An empty recipient leaves a bare "mailto:"; a?b becomes mailto:a%3Fb, while '@' is kept.
QStringList MailComposer::Arguments(const MailMessage& message)
{
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QString& cc : message.cc)
        arguments << QStringLiteral("--cc") << cc;
    for (const QString& bcc : message.bcc)
        arguments << QStringLiteral("--bcc") << bcc;
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    for (const QString& file : message.attachments)
        arguments << QStringLiteral("--attach") << file;
    // '?', '&' and '%' in the recipient would start fields of their own.
    arguments << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(message.to, "@"));
    return arguments;
}

MailComposer::Result MailComposer::compose(const MailMessage& message, QWidget* owner)
{
    const QPointer<QWidget> activateAfter(owner);
    // Stays -1, which gives Failed, if the loop ends without the process having finished.
    int exitCode = -1;
    bool ended = false;
    QEventLoop loop;
    qint64 pid = 0;
    const QMetaObject::Connection connection =
        QObject::connect(&m_runner, &ProcessRunner::finished, &loop, [&](qint64 p, int code, bool) {
            // The runner is shared, so the end of another program must not stop this loop.
            if (p != pid)
                return;
            exitCode = code;
            ended = true;
            loop.quit();
        });
    {
        const WindowsDisabled disabled;
        const ProcessRunner::StartResult started =
            m_runner.start(QStringList{QString::fromLatin1(Program)} + Arguments(message));
        pid = started.pid;
        if (!started.started()) {
            QObject::disconnect(connection);
            qCWarning(lcMail) << "mail composer" << Program << "not started:" << started.errorText;
            // ENOENT means the program itself was not found. The windows are enabled on this
            // return as well.
            return started.error == ENOENT ? NoMailSystem : Unusable;
        }
        if (!ended)
            loop.exec(); // input to the disabled windows is dropped, not kept for later
    }
    QObject::disconnect(connection);
    // The block above has closed, so the windows are enabled again; a disabled widget could not
    // take the focus.
    if (activateAfter) {
        activateAfter->window()->raise();
        activateAfter->window()->activateWindow();
        activateAfter->setFocus();
    }
    if (exitCode == 0)
        return Handed;
    qCWarning(lcMail) << "mail composer" << Program << "ended with status" << exitCode;
    return exitCode == ToolNotFound ? NoMailSystem : Failed;
}
