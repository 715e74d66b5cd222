#pragma once

#include <HostCommandHandler.h>

#include <QByteArray>
#include <QStringList>

class CHalvaneApp;
class CSessionWindow;
class FileTransferStarter;

// The host's local commands of one session window: private byte 0xD8 runs
// a program from its argument vector, 0xFB a command through /bin/sh; each
// request may receive a file from the host first and send one back after
// the run, and is answered with the program's exit code ("NOTFOUND\r" when
// it could not be started). The request is read over as many passes of the
// host-data processor as it takes.
class LocalCommandRunner : public HostCommandHandler
{
public:
    LocalCommandRunner(CSessionWindow& window, CHalvaneApp& app, FileTransferStarter& transfers);

    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc& doc, unsigned char lead, int argument) override;

private:
    struct Run
    {
        bool receiveRead = false;
        bool sendRead = false;
        bool commandRead = false;
        bool started = false;
        bool commandRun = false;
        QByteArray receiveFile;
        QByteArray sendFile;
        QByteArray sentFile; // the send file's name, for its deletion
        QByteArray command;  // as the host gave it (placeholders unfilled)
    };

    // The next name up to a space; false while it has not arrived.
    static bool ReadName(QByteArray& text, QByteArray& name);
    void Prepare(CHalvaneDoc& doc);
    void StartProgram(unsigned char lead);
    void Finish(CHalvaneDoc& doc);

    CSessionWindow& m_window;
    CHalvaneApp& m_app;
    FileTransferStarter& m_transfers;
    Run m_run;
};
