#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// A raw print job handed to the print spooler unchanged, written in pieces
// as its data arrives. One job is open at a time per printer object.
class RawPrinter
{
public:
    virtual ~RawPrinter() = default;

    // printer: a queue name; "" or "PRN" is the default queue.
    virtual bool startJob(const QByteArray& printer, const QByteArray& documentName) = 0;
    virtual bool write(const QByteArray& data) = 0;
    // Ends the job and lets it print.
    virtual bool endJob() = 0;
    // Drops an open job without printing it.
    virtual void abortJob() = 0;
    // The text of the last failure, for logs.
    virtual QString lastError() const = 0;
};

// The CUPS spooler (format "application/vnd.cups-raw").
class CupsRawPrinter : public RawPrinter
{
public:
    ~CupsRawPrinter() override;
    bool startJob(const QByteArray& printer, const QByteArray& documentName) override;
    bool write(const QByteArray& data) override;
    bool endJob() override;
    void abortJob() override;
    QString lastError() const override { return m_error; }

private:
    QByteArray m_printer;
    int m_jobId = 0;
    QString m_error;
};

// Writes each job into a file of a folder instead of printing it: the
// printer name, a dash, a sequence number and ".prn". Used by tests and
// when the site setting "PrintToFolder" names a folder.
class FolderRawPrinter : public RawPrinter
{
public:
    explicit FolderRawPrinter(QString folder);
    ~FolderRawPrinter() override;
    bool startJob(const QByteArray& printer, const QByteArray& documentName) override;
    bool write(const QByteArray& data) override;
    bool endJob() override;
    void abortJob() override;
    QString lastError() const override { return m_error; }

    const QString& folder() const { return m_folder; }
    // The path of the open or last finished job.
    const QString& lastJobPath() const { return m_path; }

private:
    struct Job;
    QString m_folder;
    QString m_path;
    QString m_error;
    std::unique_ptr<Job> m_job;
    int m_sequence = 0;
};

// The process's raw printer: a FolderRawPrinter when the site setting
// "PrintToFolder" is set, else CUPS. setRawPrinter replaces it (tests); the
// object given stays the caller's.
RawPrinter& theRawPrinter();
void setRawPrinter(RawPrinter* printer);
