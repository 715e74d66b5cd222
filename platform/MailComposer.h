#pragma once

#include <QString>
#include <QStringList>

class ProcessRunner;
class QWidget;

// A message for the desktop's mail composer, in which the user completes
// and sends it.
struct MailMessage
{
    QString to;           // one recipient, or empty: the user adds them
    QStringList cc;
    QStringList bcc;
    QString subject;      // none when empty
    QString body;         // none when empty
    QStringList attachments; // absolute paths of existing files
};

// Opens the desktop's mail composer ("xdg-email") with a message and waits
// for it: while it runs, the application's windows take no input and the
// caller's work (host input included) waits.
class MailComposer
{
public:
    enum Result {
        Handed,        // the composer has the message
        NoMailSystem,  // no composer, or no mail program behind it
        Unusable,      // a composer that cannot be run
        Failed,        // the composer could not take the message
    };

    static constexpr const char* Program = "xdg-email";

    explicit MailComposer(ProcessRunner& runner) : m_runner(runner) {}

    // The composer's arguments for the message. The recipient goes in a
    // mailto address, so that no text of the message is taken as an option.
    static QStringList Arguments(const MailMessage& message);

    // Runs the composer; owner's window is activated again afterwards and
    // owner has the focus.
    Result compose(const MailMessage& message, QWidget* owner);

private:
    ProcessRunner& m_runner;
};
