#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

// Readable values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Small file and process helpers of the companion programs' tests.
namespace CompanionsTest {

void WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);
QByteArray Sha256Hex(const QByteArray& bytes);

// The arguments that the argv recorder wrote into path, waiting up to ten
// seconds for it; empty when it never came.
QStringList RecordedArguments(const QString& path);

struct ProgramRun
{
    bool ended = false;  // ended normally, not by a signal
    int exitCode = -1;
    QByteArray errors;
};

// Runs a program in a folder with extra environment variables; before it
// starts, childSetup runs in the child.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder,
                      const QProcessEnvironment& extra = {}, const std::function<void()>& childSetup = {});

} // namespace CompanionsTest
