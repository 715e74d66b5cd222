/*
 * Probes a folder for a fixed set of file names, splits the hits by number into two lists and
 * hands out the newest of each. Listed only cuts from what the last Scan found, so Scan must run
 * first, and again to notice changed files. Open then chooses between a report's PDF and the chart
 * viewer.
 */
#include "ChartDocumentList.h"

#include "HostPrograms.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

// The first line within the first 256 bytes; none when they hold at most
// one byte or the file does not open.
std::optional<QByteArray> Title(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = file.readLine(256);
    // A lone newline counts as no title, while "\r\n" is two bytes and passes, giving an empty
    // title.
    if (line.size() <= 1)
        return std::nullopt;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

QByteArray Stamp(const QFileInfo& info)
{
    return info.lastModified().toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
}

void SortNewestFirst(QList<ChartDocumentList::Report>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        // The stamps are fixed-width digits from year down to second, so comparing them as bytes
        // orders them by time.
        return a.timeStamp > b.timeStamp;
    });
}

} // namespace

void ChartDocumentList::Scan()
{
    m_nursing.clear();
    m_tessarine.clear();
    const QDir dir(m_folder);
    for (int n = 0; n < AllFiles; ++n) {
        QByteArrayList names;
        // Numbers below 24 have a base file and seven copies, the others copies only: 24 * 8 + 24
        // * 7 = 360 names are tried per scan.
        if (n < NursingFiles)
            names.append("chrtfild." + QByteArray::number(n));
        for (int m = 1; m <= CopiesPerFile; ++m)
            names.append("chrtfild." + QByteArray::number(n) + '.' + QByteArray::number(m));
        for (const QByteArray& name : names) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            const std::optional<QByteArray> title = Title(path);
            if (!title)
                continue;
            const Report r{name, Stamp(QFileInfo(path)), *title, n};
            (n < NursingFiles ? m_nursing : m_tessarine).append(r);
        }
    }
    SortNewestFirst(m_nursing);
    SortNewestFirst(m_tessarine);
}

QList<ChartDocumentList::Report> ChartDocumentList::Listed(int viewType, int daysIndex) const
{
    // The index counts from zero: 0 allows 24 entries of each kind, 6 allows 168. Only entries are
    // counted; the time stamps are not compared with a date.
    const qsizetype limit = qsizetype(EntriesPerDay) * (std::clamp(daysIndex, 0, 6) + 1);
    QList<Report> listed;
    if (viewType == Nursing || viewType == All)
        listed += m_nursing.mid(0, std::min(limit, m_nursing.size()));
    if (viewType == Tessarine || viewType == All)
        listed += m_tessarine.mid(0, std::min(limit, m_tessarine.size()));
    return listed;
}

QString ChartDocumentList::PdfFor(const Report& report) const
{
    // The suffix keeps its dot: "chrtfild.5.2" leaves ".5.2", which gives "chrtfile.5.2.pdf".
    const QByteArray suffix = report.fileName.mid(int(qstrlen("chrtfild")));
    return QDir(m_folder).filePath(QString::fromLatin1("chrtfile" + suffix + ".pdf"));
}

void ChartDocumentList::Open(const Report& report, bool print, HostPrograms& programs) const
{
    const QString pdf = PdfFor(report);
    // Opening the file tests that it can be read, not just that it exists; the temporary closes it
    // again before the program starts.
    if (QFile(pdf).open(QIODevice::ReadOnly)) {
        programs.startRole(print ? HostPrograms::ShellPrint : HostPrograms::ShellOpen, {pdf});
        return;
    }
    // The viewer's document goes by number alone, so "chrtfild.5" and its copy "chrtfild.5.2" both
    // lead to "chrtfile.5" here.
    QStringList arguments{QDir(m_folder).absoluteFilePath(QStringLiteral("chrtfile.%1").arg(report.number))};
    if (print)
        arguments.append(QStringLiteral("/p"));
    programs.startRole(HostPrograms::ChartViewer, arguments);
}
