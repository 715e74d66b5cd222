#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class HostPrograms;

// The chart documents a PC-backup station keeps in its folder: data files
// "chrtfild.n" (n 0 to 23) and "chrtfild.n.m" (n 0 to 47, m 1 to 7); n
// below 24 are nursing notes, the others Tessarine documents.
class ChartDocumentList
{
public:
    enum ViewType { Nursing = 0, Tessarine = 1, All = 2 };
    static constexpr int NursingFiles = 24;
    static constexpr int AllFiles = 48;
    static constexpr int CopiesPerFile = 7;
    // Entries listed per kind and day.
    static constexpr int EntriesPerDay = 24;

    struct Report
    {
        QByteArray fileName;  // "chrtfild.5" or "chrtfild.5.2"
        QByteArray timeStamp; // local modification time, "YYYYMMDDhhmmss"
        QByteArray title;     // the first line
        int number = 0;       // n: the viewer's document is "chrtfile.n"
    };

    explicit ChartDocumentList(QString folder) : m_folder(std::move(folder)) {}

    // Reads the folder again: both lists newest first (equal stamps in the
    // order found).
    void Scan();
    const QList<Report>& nursingDocs() const { return m_nursing; }
    const QList<Report>& tessarineDocs() const { return m_tessarine; }

    // What the list box shows for the choice: nursing entries first, at
    // most 24 per day of each kind.
    QList<Report> Listed(int viewType, int daysIndex) const;

    // The PDF of a data file in the folder: "chrtfile" + what follows
    // "chrtfild" + ".pdf".
    QString PdfFor(const Report& report) const;
    // Prints or opens the document: its PDF through the desktop when it is
    // there, else the chart viewer with "chrtfile.n" ("/p" to print).
    void Open(const Report& report, bool print, HostPrograms& programs) const;

private:
    QString m_folder;
    QList<Report> m_nursing;
    QList<Report> m_tessarine;
};
