/*
 * Writes, reads and hashes small files and runs programs for the tests. RecordedArguments polls
 * for the recorder's file and then reads it through ReadFile; the file's mere existence is enough,
 * because the recorder renames it into place once complete. ReadFile turns a failed open into
 * empty bytes, so its callers cannot tell a missing file from an empty one.
 */
#include "CompanionsTestSupport.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace CompanionsTest {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QStringList RecordedArguments(const QString& path)
{
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    const QByteArray text = ReadFile(path);
    if (text.isEmpty())
        return {};
    // "a\nb\n" splits into "a", "b" and an empty rest, which is dropped. An argument that itself
    // holds a line end would come back as two.
    QStringList arguments = QString::fromLocal8Bit(text).split(QLatin1Char('\n'));
    arguments.removeLast(); // behind the last line end
    return arguments;
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder,
               const QProcessEnvironment& extra, const std::function<void()>& childSetup)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(program, arguments);
    ProgramRun run;
    // A program that does not start or runs over a minute yields the defaults, ended false and
    // exitCode -1.
    if (!process.waitForFinished(60000))
        return run;
    run.ended = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError();
    return run;
}

} // namespace CompanionsTest
