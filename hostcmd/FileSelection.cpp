/*
 * Translates between the host's text and the file dialog, without showing the dialog itself. Parse
 * turns the argument into a Request, and Reply turns the user's Answer into lines for the host. In
 * between, Reply uses NeededBufferBytes to turn a selection that is too large into an error.
 */
#include "FileSelection.h"

#include "HostArguments.h"

#include <QFileInfo>

namespace FileSelection {

Request Parse(const QByteArray& argument)
{
    Request r;
    const HostArguments::Split split = HostArguments::SplitFirst(argument, '|');
    r.saveAs = HostArguments::Number(split.before) == 1;
    if (!split.found)
        return r;
    QByteArrayList extensions = split.after.split(';');
    // Splitting an empty text gives one empty item, so it is replaced: "1|" yields filter ".*||",
    // initial name "*.*" and default extension "*".
    if (split.after.isEmpty())
        extensions = {"*"};
    QByteArrayList filters;
    QByteArrayList names;
    for (const QByteArray& e : extensions) {
        filters.append('.' + e);
        names.append("*." + e);
        r.patterns.append(QString::fromLocal8Bit("*." + e));
    }
    r.filterText = filters.join(';') + "||";
    r.initialName = names.join(';');
    r.defaultExtension = extensions.join('|');
    return r;
}

int NeededBufferBytes(const QStringList& paths)
{
    if (paths.isEmpty())
        return 1;
    if (paths.size() == 1)
        return int(paths.front().toLocal8Bit().size()) + 1;
    // Sizes are in local 8-bit bytes, not characters. For /d/a.txt and /d/b.txt: folder 2 + 1,
    // names twice 5 + 1, closing NUL 1, together 16.
    qsizetype bytes = QFileInfo(paths.front()).path().toLocal8Bit().size() + 1;
    for (const QString& p : paths)
        bytes += QFileInfo(p).fileName().toLocal8Bit().size() + 1;
    return int(std::min<qsizetype>(bytes + 1, INT_MAX));
}

QByteArray Reply(const Answer& answer)
{
    QByteArray reply;
    int error = answer.error;
    Answer::Outcome outcome = answer.outcome;
    // Exactly 65535 bytes still pass. The outcome is changed on local copies, so the caller's
    // answer stays as it was.
    if (outcome == Answer::Chosen && NeededBufferBytes(answer.paths) > NameBufferBytes) {
        outcome = Answer::Failed;
        error = BufferTooSmall;
    }
    switch (outcome) {
    case Answer::Chosen:
        for (const QString& p : answer.paths) {
            QByteArray line = p.toLocal8Bit();
            line.replace('\\', '/');
            reply += line + '\n';
        }
        break;
    case Answer::Cancelled:
        reply = "CANCEL\n";
        break;
    case Answer::Failed:
        reply = error == BufferTooSmall
                    ? "ERROR:Total length of selected files too great.  Cannot exceed "
                          + QByteArray::number(NameBufferBytes) + " bytes\n"
                    : "ERROR:Unknown error in file selection " + QByteArray::number(error) + '\n';
        break;
    }
    // The end mark follows every outcome, since the number of path lines varies.
    return reply + '\x04';
}

} // namespace FileSelection
