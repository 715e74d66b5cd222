/*
 * Decides how a document file is to be read and loads it. compoundFileByCopy looks at the first 8
 * bytes of a temporary copy, and openDocumentFile uses the answer to load either the document
 * stream inside the container or the file itself. A check that could not be made only warns: the
 * file is then tried as a flat one.
 */
#include "DocumentFile.h"

#include "CompoundFile.h"
#include "CsdFile.h"
#include "ScanDocument.h"

#include <MessageBox.h>

#include <Folders.h>

#include <QFile>
#include <cstdlib>
#include <unistd.h>

std::optional<bool> compoundFileByCopy(const QString& path, QString* error)
{
    QByteArray name = QFile::encodeName(Folders::temp() + QStringLiteral("/torvXXXXXX"));
    const int fd = mkstemp(name.data());
    // Decoded only now, because mkstemp writes the final name over the X's in the buffer.
    const QString tempPath = QFile::decodeName(name);
    auto failed = [&]() -> std::optional<bool> {
        *error = QStringLiteral("Failed to open: %1 to check file type.").arg(tempPath);
        return std::nullopt;
    };
    if (fd < 0)
        return failed();
    QFile copy;
    // Once opened, the QFile owns the descriptor and closes it; if opening fails, it has to be
    // closed by hand.
    if (!copy.open(fd, QIODevice::ReadWrite, QFile::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(name.constData());
        return failed();
    }
    QFile source(path);
    bool copied = source.open(QIODevice::ReadOnly);
    while (copied && !source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        // An empty block before the end means a read error. Ending the loop there keeps it from
        // spinning forever.
        copied = !block.isEmpty() && copy.write(block) == block.size();
    }
    QByteArray head;
    if (copied && copy.seek(0))
        head = copy.read(8);
    copy.close();
    ::unlink(name.constData());
    if (!copied)
        return failed();
    return isCompoundFile(head);
}

bool openDocumentFile(ScanDocument& document, const QString& path)
{
    QString error;
    const std::optional<bool> compound = compoundFileByCopy(path, &error);
    if (!compound)
        MessageBox::show(error, MessageBox::Ok, MessageBox::Warning);
    bool loaded = false;
    if (compound.value_or(false)) {
        QFile file(path);
        const std::optional<QByteArray> stream =
            file.open(QIODevice::ReadOnly)
                ? compoundFileStream(file.readAll(), QString::fromLatin1(kDocumentStreamName), &error)
                : std::nullopt;
        // When the open failed, no stream was looked for and error is still empty, so the file's
        // own reason is used.
        if (!file.isOpen())
            error = file.errorString();
        loaded = stream && document.loadBytes(*stream, &error);
    } else {
        loaded = document.load(path, &error);
    }
    if (!loaded) {
        MessageBox::show(QStringLiteral("Unexpected file format.\n\n%1: %2.").arg(path, error),
                         MessageBox::Ok, MessageBox::Error);
        return false;
    }
    return true;
}
