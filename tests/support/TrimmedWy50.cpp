/*
 * Derives a reduced terminfo entry from the installed wy50 one and compiles it into a folder the
 * caller names. compile() reads the source through infocmp, keeps the listed capabilities, strips
 * their padding, writes the result to a file and runs tic on it. On the way it fills the alternate
 * character map that sentForAlternate() looks up, so compile() has to run first.
 */
#include "TrimmedWy50.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QStringList KeptCapabilities = {
    "am",   "bw",   "xon",  "cols",  "lines", "acsc", "bel",  "clear", "cr",    "cub1",
    "cud1", "cuf1", "cup",  "cuu1",  "dch1",  "dl1",  "ed",   "el",    "home",  "ht",
    "il1",  "ind",  "nel",  "smacs", "rmacs", "smir", "rmir", "mir",   "civis", "cnorm"};

// On failure returns nothing and fills error; on success error is left as it was, which lets
// compile() return it as its own result.
QByteArray RunTool(const QString& program, const QStringList& arguments, QString& error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        error = program + ": " + process.errorString() + " "
            + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

QString TrimmedWy50::compile(const QString& folder)
{
    QString error;
    // The -1 option prints one capability a line, which the loop below depends on.
    const QByteArray source = RunTool("infocmp", {"-1", "wy50"}, error);
    if (source.isEmpty())
        return error.isEmpty() ? QStringLiteral("infocmp wy50 gave nothing") : error;

    m_entry = QByteArray(TermName) + "|wy50 trimmed to the halvanex emulation,\n";
    const QRegularExpression padding(QStringLiteral("\\$<[^>]*>"));
    // A name ends at "=", "#" or ",", whichever comes first: "cols#80," gives "cols" and "am,"
    // gives "am".
    const QRegularExpression nameEnd(QStringLiteral("[=#,]"));
    for (const QByteArray& rawLine : source.split('\n')) {
        // Capability lines are indented by a tab; this skips the comment and the line of terminal
        // names, which m_entry already replaces.
        if (!rawLine.startsWith('\t'))
            continue;
        QString capability = QString::fromLatin1(rawLine).trimmed();
        const QString name = capability.section(nameEnd, 0, 0);
        if (!KeptCapabilities.contains(name))
            continue;
        capability.remove(padding);
        if (name == "acsc") {
            // Cuts off "acsc=" (5 characters) and the closing comma: "acsc=a0b1," has 10
            // characters, so mid(5, 4) leaves "a0b1", read as a to 0 and b to 1.
            const QString pairs = capability.mid(5, capability.size() - 6);
            for (int i = 0; i + 1 < pairs.size(); i += 2)
                m_acsc[pairs[i].toLatin1()] = pairs[i + 1].toLatin1();
        }
        m_entry += '\t' + capability.toLatin1() + '\n';
    }

    const QString sourcePath = QDir(folder).filePath("bpwy50.src");
    QFile file(sourcePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_entry) != m_entry.size())
        return "cannot write " + sourcePath;
    file.close();
    m_terminfoDir = QDir(folder).filePath("terminfo");
    QDir().mkpath(m_terminfoDir);
    RunTool("tic", {"-x", "-o", m_terminfoDir, sourcePath}, error);
    return error;
}

unsigned char TrimmedWy50::sentForAlternate(unsigned char c) const
{
    // A character without a pair is sent as itself.
    const auto it = m_acsc.find(char(c));
    return it == m_acsc.end() ? c : static_cast<unsigned char>(it->second);
}
