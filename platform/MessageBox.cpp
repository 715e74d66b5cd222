/*
 * Shows a message and returns the id of the answer. show() adds the title and leaves the rest to
 * showCaptioned(), which asks a responder if one is set, falls back to stderr and a fixed answer
 * where no box can be used, and otherwise runs a QMessageBox. The title and the responder are
 * process-wide state without a lock.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

QString& appTitle()
{
    static QString title;
    return title;
}

MessageBox::Responder& responder()
{
    static MessageBox::Responder r;
    return r;
}

// Picks the answer that declines: Cancel where offered, No for Yes/No, Abort for
// Abort/Retry/Ignore, and Ok where there is no choice.
int unattendedAnswer(MessageBox::Buttons buttons)
{
    switch (buttons) {
    case MessageBox::Ok: return MessageBox::IdOk;
    case MessageBox::YesNo: return MessageBox::IdNo;
    case MessageBox::OkCancel:
    case MessageBox::YesNoCancel:
    case MessageBox::RetryCancel: return MessageBox::IdCancel;
    case MessageBox::AbortRetryIgnore: return MessageBox::IdAbort;
    }
    return MessageBox::IdOk;
}

QMessageBox::StandardButtons qtButtons(MessageBox::Buttons buttons)
{
    switch (buttons) {
    case MessageBox::Ok: return QMessageBox::Ok;
    case MessageBox::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBox::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageBox::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBox::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageBox::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

int resultOf(int qtButton)
{
    switch (qtButton) {
    case QMessageBox::Ok: return MessageBox::IdOk;
    case QMessageBox::Yes: return MessageBox::IdYes;
    case QMessageBox::No: return MessageBox::IdNo;
    case QMessageBox::Retry: return MessageBox::IdRetry;
    case QMessageBox::Abort: return MessageBox::IdAbort;
    case QMessageBox::Ignore: return MessageBox::IdIgnore;
    // Cancel, and any result without a case above.
    default: return MessageBox::IdCancel;
    }
}

QMessageBox::Icon qtIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::NoIcon: return QMessageBox::NoIcon;
    case MessageBox::Information: return QMessageBox::Information;
    case MessageBox::Warning: return QMessageBox::Warning;
    case MessageBox::Error: return QMessageBox::Critical;
    case MessageBox::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int MessageBox::show(const QString& text, Buttons buttons, Icon icon, QWidget* parent)
{
    return showCaptioned(title(), text, buttons, icon, parent);
}

int MessageBox::showCaptioned(const QString& caption, const QString& text, Buttons buttons,
                              Icon icon, QWidget* parent)
{
    const Request request{caption, text, buttons, icon};
    // Comes before the application check, so a responder works without a QApplication.
    if (responder())
        return responder()(request);
    // A QCoreApplication alone cannot show widgets, and on the offscreen platform no user can
    // press a button, so exec() would keep waiting.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())
        || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.caption), qPrintable(text));
        return unattendedAnswer(buttons);
    }
    QMessageBox box(qtIcon(icon), request.caption, text, qtButtons(buttons), parent);
    // exec() runs a nested event loop, so timers and other events are still handled before it
    // returns.
    return resultOf(box.exec());
}

void MessageBox::setTitle(const QString& title)
{
    appTitle() = title;
}

QString MessageBox::title()
{
    if (!appTitle().isEmpty())
        return appTitle();
    // Reached when the title was never set or was set to an empty string.
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

void MessageBox::setResponder(Responder r)
{
    responder() = std::move(r);
}
