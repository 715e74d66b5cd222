#pragma once

#include "OfficeSuite.h"

#include <ProcessRunner.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

// LibreOffice as the office suite, driven over UNO: the suite listens on a
// pipe of this process's own, and each request runs the office bridge
// (a python3-uno script installed with the programs) against it.
class LibreOfficeSuite : public OfficeSuite
{
public:
    struct Options
    {
        QString program = QStringLiteral("soffice");
        // The suite's user profile folder; empty: the user's own profile.
        QString profileFolder;
        // Without a display the suite runs headless and loads documents hidden.
        bool headless = false;

        // Site settings "OfficeProgram", "OfficeProfile" and
        // "OfficeHeadless" (by default 1 when there is no display).
        static Options fromSettings();
    };

    // Whether the suite the options name has that module installed
    // ("writer", "calc", "base"): its configuration beside the program.
    static bool hasModule(const Options& options, const QString& module);

    explicit LibreOfficeSuite(const Options& options);
    // A headless suite ends with the client; one on the desktop keeps the
    // user's documents open.
    ~LibreOfficeSuite() override;

    bool installed() const override;
    bool running() const override;
    bool start() override;
    Reply request(const QByteArray& verb, const QStringList& arguments) override;

    // The UNO pipe the suite listens on (empty before the first start).
    QString pipeName() const { return m_pipe; }

private:
    Reply RunBridge(const QByteArray& verb, const QStringList& arguments, int timeoutMs);
    void Stop();

    Options m_options;
    ProcessRunner m_runner;
    // The bridge's answers; made at the first start.
    std::unique_ptr<QTemporaryDir> m_folder;
    qint64 m_pid = 0;
    QString m_pipe;
};
