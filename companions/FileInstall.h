#pragma once

#include <QByteArray>
#include <QString>

// Installs a file by writing a temporary file in the target's folder and
// renaming it over the target, so the target is at every moment either the
// old file or the whole new one.
namespace FileInstall {

enum class Outcome { Installed, Busy, DigestMismatch, Failed };

struct Result
{
    Outcome outcome = Outcome::Failed;
    int error = 0; // errno when Failed
};

struct Options
{
    // SHA-256 (32 bytes) the copied bytes must have; empty: not checked.
    QByteArray sha256;
    // The target gets the source's modification time.
    bool keepModificationTime = false;
};

// Copies source over target. A target that is busy (a running program
// executes it or has it loaded, or another process holds a lock on it) is
// left alone. The
// target keeps its permissions; a new target takes the source's.
Result Install(const QString& source, const QString& target, const Options& options = {});

// True when a process runs the file, has it loaded or holds a lock on it.
bool IsBusy(const QString& path);

// Removes temporary files that an interrupted install left in the folder.
void RemoveLeftovers(const QString& folder);

// The system's text for an errno.
QString ErrorText(int error);

} // namespace FileInstall
