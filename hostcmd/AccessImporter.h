#pragma once

#include <QString>

class OfficeSuite;

// Loads the host's delimited text into a new database of the office suite:
// the table "TORV Custom Data", named by the text's first row. Once the
// suite could not be started the importer stays unavailable.
class CAccessImporter
{
public:
    static constexpr char TableName[] = "TORV Custom Data";

    explicit CAccessImporter(OfficeSuite& suite) : m_suite(suite) {}

    // Replaces the database file by a new one holding the text; false when
    // a file is missing, the suite is unavailable or the import failed.
    bool Import(const QString& databasePath, const QString& textPath);
    // Closes the database of the last import in the suite.
    void CloseDatabase();

private:
    OfficeSuite& m_suite;
    bool m_unavailable = false;
    QString m_database;
};
