/*
 * Checks both files, starts the suite and has it import the text, keeping the database path only
 * after success so that a later close can name it.
 */
#include "AccessImporter.h"

#include <OfficeSuite.h>

#include <QFile>

namespace {

bool Readable(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

bool CAccessImporter::Import(const QString& databasePath, const QString& textPath)
{
    if (m_unavailable)
        return false;
    // Even the database to be replaced must already open for reading.
    if (!Readable(databasePath) || !Readable(textPath))
        return false;
    if (!m_suite.start()) {
        m_unavailable = true;
        return false;
    }
    if (!m_suite.request("database-import", {databasePath, textPath, QString::fromLatin1(TableName)}).ok)
        return false;
    m_database = databasePath;
    return true;
}

void CAccessImporter::CloseDatabase()
{
    if (!m_database.isEmpty() && m_suite.running())
        m_suite.request("database-close", {m_database});
}
