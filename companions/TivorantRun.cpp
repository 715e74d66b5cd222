/*
 * Runs every input record through the grouper library and writes one numbered line for each. Run()
 * checks the arguments and opens everything in turn, then leaves the loop to GroupRecords(). The
 * output is opened last, so a missing library or input leaves an existing output file as it was.
 * Problems go to the report callback, and only those that stop the run give exit code 1.
 */
#include "TivorantRun.h"

#include "GrouperCall.h"
#include "RecordReader.h"

#include <QFile>
#include <QFileInfo>
#include <SystemSettings.h>

bool Tivorant::GroupRecords(GrouperLibrary::RecordFunction function, QIODevice& input,
                            QIODevice& output, const Report& report)
{
    RecordReader reader(input);
    GrouperCall call;
    QByteArray record;
    bool overlong = false;
    int lineNumber = 0;
    // The limit is tested before reading, so the record after the last allowed one stays in the
    // input for the AtEnd() test below.
    while (lineNumber < kMaxRecords && reader.Next(record)) {
        ++lineNumber;
        call.Run(function, record);
        // The flag is gathered over all records, so the message comes once at the end and not for
        // each line.
        overlong = overlong || call.Overlong();
        const QByteArray line = call.OutputLine(lineNumber);
        if (output.write(line) != line.size())
            return false;
    }
    if (overlong)
        report(QStringLiteral("the grouper library wrote texts longer than its buffers; they were cut"));
    if (lineNumber == kMaxRecords && !reader.AtEnd())
        report(QStringLiteral("lines after the %1th were not read").arg(kMaxRecords));
    return true;
}

int Tivorant::Run(const QStringList& arguments, const Report& report)
{
    if (arguments.size() < 2) {
        report(QStringLiteral("Usage: tivorant INFILE OUTFILE"));
        return 1;
    }
    const QString libraryPath = QString::fromLocal8Bit(SystemSettings::value(kLibrarySetting, kDefaultLibrary));
    GrouperLibrary library;
    QString message;
    if (!library.Load(libraryPath, message)) {
        report(message);
        return 1;
    }
    QFile input(arguments.at(0));
    if (!input.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("Could not open %1").arg(arguments.at(0)));
        return 1;
    }
    // Emptying the output would lose the records still to be read.
    const QString inputPath = QFileInfo(arguments.at(0)).canonicalFilePath();
    // Resolved paths also catch a symbolic link to the input. An output that does not exist yet
    // has an empty path and does not match.
    if (inputPath == QFileInfo(arguments.at(1)).canonicalFilePath()) {
        report(QStringLiteral("%1 is the input file; the output needs a file of its own").arg(arguments.at(1)));
        return 1;
    }
    QFile output(arguments.at(1));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        report(QStringLiteral("Could not open %1").arg(arguments.at(1)));
        return 1;
    }
    // The flush is part of the test because buffered bytes may fail to reach the file only then.
    if (!GroupRecords(library.processRecord(), input, output, report) || !output.flush()) {
        report(QStringLiteral("Could not write %1: %2").arg(arguments.at(1), output.errorString()));
        return 1;
    }
    return 0;
}
