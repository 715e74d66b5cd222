/*
 * Gives office tests their demo host scripts by file name and lets them put documents into the
 * start-in folder, failing the test if a file cannot be opened.
 */
#pragma once

#include "HalvanexFixture.h"

#include <QDir>

inline QByteArray OfficeScript(const char* name)
{
    return ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/") + QLatin1String(name));
}

// halvanex in its start-in folder, which holds the host's documents.
class HalvanexOfficeSession : public HalvanexInStartFolder
{
protected:
    void WriteStartInFile(const char* name, const QByteArray& content)
    {
        QFile file(startIn.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};
