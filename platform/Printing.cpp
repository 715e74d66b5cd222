/*
 * Sends raw print data to one of two back ends, CUPS or a folder of files. A job runs from
 * startJob through any number of write calls to endJob or abortJob, and starting another drops the
 * open one first. A nonzero job id, or an existing Job object, marks a job as open; without it the
 * other calls do nothing. theRawPrinter picks the back end.
 */
#include "Printing.h"

#include "SystemSettings.h"

#include <QDir>
#include <QSaveFile>

#include <cups/cups.h>

namespace {

// The result points into storage, which must stay unchanged while the pointer is in use.
const char* queueName(const QByteArray& printer, QByteArray& storage)
{
    if (printer.isEmpty() || printer.compare("PRN", Qt::CaseInsensitive) == 0) {
        const char* defaultQueue = cupsGetDefault();
        storage = defaultQueue ? QByteArray(defaultQueue) : QByteArray();
    } else {
        storage = printer;
    }
    return storage.isEmpty() ? nullptr : storage.constData();
}

QString cupsErrorText()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

CupsRawPrinter::~CupsRawPrinter()
{
    abortJob();
}

bool CupsRawPrinter::startJob(const QByteArray& printer, const QByteArray& documentName)
{
    abortJob();
    const char* queue = queueName(printer, m_printer);
    if (!queue) {
        m_error = QStringLiteral("no default printer");
        return false;
    }
    m_jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, queue, documentName.constData(), 0, nullptr);
    if (m_jobId <= 0) {
        m_jobId = 0;
        m_error = cupsErrorText();
        return false;
    }
    // The final 1 marks this as the job's last document, so that the job can print once it is
    // finished.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue, m_jobId, documentName.constData(),
                          CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        // Saved before abortJob, whose cancel request replaces the last CUPS error.
        m_error = cupsErrorText();
        abortJob();
        return false;
    }
    return true;
}

bool CupsRawPrinter::write(const QByteArray& data)
{
    if (!m_jobId)
        return false;
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size()))
        != HTTP_STATUS_CONTINUE) {
        // The job stays open after a failed write until the caller ends or aborts it.
        m_error = cupsErrorText();
        return false;
    }
    return true;
}

bool CupsRawPrinter::endJob()
{
    if (!m_jobId)
        return false;
    const bool ok = cupsFinishDocument(CUPS_HTTP_DEFAULT, m_printer.constData()) == IPP_STATUS_OK;
    if (!ok)
        m_error = cupsErrorText();
    // Cleared even on failure, so a later abortJob sends no cancel request.
    m_jobId = 0;
    return ok;
}

void CupsRawPrinter::abortJob()
{
    if (!m_jobId)
        return;
    cupsCancelJob(m_printer.constData(), m_jobId);
    m_jobId = 0;
}

// QSaveFile collects the data in a temporary file and gives it the final name only on commit, so
// an unfinished job never appears as a .prn file.
struct FolderRawPrinter::Job
{
    explicit Job(const QString& path) : file(path) {}
    QSaveFile file;
};

FolderRawPrinter::FolderRawPrinter(QString folder) : m_folder(std::move(folder)) {}

// Defined here, where Job is a complete type, as unique_ptr needs for deleting it.
FolderRawPrinter::~FolderRawPrinter() = default;

bool FolderRawPrinter::startJob(const QByteArray& printer, const QByteArray&)
{
    abortJob();
    QByteArray name = printer.isEmpty() ? QByteArray("PRN") : printer;
    // A queue name never reaches the file system as a path.
    for (char& c : name)
        if (c == '/' || c == '\\' || c == '.')
            c = '_';
    QDir().mkpath(m_folder);
    // If the third job goes to "lab.2", its file is lab_2-0003.prn; one counter serves the jobs of
    // all printer names.
    m_path = QDir(m_folder).filePath(QStringLiteral("%1-%2.prn")
                                         .arg(QString::fromLatin1(name))
                                         .arg(++m_sequence, 4, 10, QLatin1Char('0')));
    m_job = std::make_unique<Job>(m_path);
    if (!m_job->file.open(QIODevice::WriteOnly)) {
        m_error = m_job->file.errorString();
        m_job.reset();
        return false;
    }
    return true;
}

bool FolderRawPrinter::write(const QByteArray& data)
{
    if (!m_job)
        return false;
    if (m_job->file.write(data) != data.size()) {
        m_error = m_job->file.errorString();
        return false;
    }
    return true;
}

bool FolderRawPrinter::endJob()
{
    if (!m_job)
        return false;
    const bool ok = m_job->file.commit();
    if (!ok)
        m_error = m_job->file.errorString();
    m_job.reset();
    return ok;
}

void FolderRawPrinter::abortJob()
{
    if (m_job)
        m_job->file.cancelWriting();
    m_job.reset();
}

namespace {
RawPrinter* chosenPrinter = nullptr;
}

RawPrinter& theRawPrinter()
{
    if (chosenPrinter)
        return *chosenPrinter;
    // Chosen on the first call that finds no replacement; later changes to the setting have no
    // effect.
    static std::unique_ptr<RawPrinter> standard = [] () -> std::unique_ptr<RawPrinter> {
        const QByteArray folder = SystemSettings::value("PrintToFolder", {});
        if (!folder.isEmpty())
            return std::make_unique<FolderRawPrinter>(QString::fromLocal8Bit(folder));
        return std::make_unique<CupsRawPrinter>();
    }();
    return *standard;
}

void setRawPrinter(RawPrinter* printer)
{
    // Null brings the standard printer back.
    chosenPrinter = printer;
}
