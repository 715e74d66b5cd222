/*
 * Turns the host's mail argument into a message and passes it to the mail composer. The argument
 * is split into fields, the text is converted from code page 1252, and attachment names are
 * resolved against the current folder. The composer's result then decides whether the user sees an
 * error or the attachments are scheduled for deletion.
 */
#include "MailCommand.h"

#include "HostApplication.h"
#include "HostArguments.h"
#include "HostCommandLog.h"
#include "MailArgument.h"

#include <Cp1252.h>
#include <HalvaneView.h>
#include <MessageBox.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QStringList Recipients(const QByteArray& list)
{
    QByteArrayList names;
    MailArgument::SplitToList(list, names, ',');
    QStringList recipients;
    for (const QByteArray& name : std::as_const(names))
        recipients.append(FromCp1252(name));
    return recipients;
}

// The attachment files of the current folder (prefix: the folder and '/');
// a name that leads out of it is refused.
QStringList Attachments(const QByteArray& names, const QString& folder)
{
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    QByteArrayList entries;
    MailArgument::SplitToList(names, entries, ',', prefix);
    QStringList files;
    for (const QByteArray& entry : std::as_const(entries)) {
        // SplitToList put the folder in front of each name; it comes off again because the path
        // check works on the name as the host sent it.
        const QByteArray name = entry.mid(prefix.size());
        const std::optional<QString> relative = HostArguments::ConfinedPath(name);
        const QString path = relative ? QDir::cleanPath(folder + '/' + *relative) : QString();
        if (!relative || (QFileInfo::exists(path) && !HostArguments::InsideFolders(path, {folder}))) {
            // A refused name is logged and skipped; the other attachments and the message itself
            // still go on.
            qCWarning(lcHostCommand, "mail attachment %s refused: outside the current folder", name.constData());
            continue;
        }
        files.append(path);
    }
    return files;
}

} // namespace

int MailCommand::run(CHalvaneDoc&, unsigned char, const QByteArray& argument)
{
    OnHostCmdSendMail(argument);
    return 0;
}

void MailCommand::OnHostCmdSendMail(const QByteArray& argument)
{
    const MailArgument::Fields fields = MailArgument::Parse(argument);
    // The folder is read once, so the attachments are resolved against the same folder that is set
    // again at the end.
    const QString folder = QDir::currentPath();
    MailMessage message;
    message.to = FromCp1252(fields.to);
    message.cc = Recipients(fields.cc);
    message.bcc = Recipients(fields.bcc);
    message.subject = FromCp1252(fields.subject);
    message.body = FromCp1252(fields.text);
    message.attachments = Attachments(fields.attachments, folder);

    if (m_context.view)
        m_context.view->FlushRepaint();
    const MailComposer::Result result =
        m_composer.compose(message, m_context.view);
    // Only a message that was handed over schedules its files for deletion; after the three
    // failures they stay where they are.
    switch (result) {
    case MailComposer::NoMailSystem:
        MessageBox::show(QStringLiteral("Unable to load mail system support."));
        break;
    case MailComposer::Unusable:
        MessageBox::show(QStringLiteral("Mail system DLL is invalid."));
        break;
    case MailComposer::Failed:
        MessageBox::show(QStringLiteral("Send Mail failed to send message."));
        break;
    case MailComposer::Handed:
        // The composer may read the files after it returned: they go with
        // the timed deletions, not now.
        for (const QString& file : std::as_const(message.attachments))
            m_context.app.addTimedDeletion(QFile::encodeName(file));
        break;
    }
    // Whatever the result, the current folder ends up as it was before the composer ran.
    QDir::setCurrent(folder);
}
