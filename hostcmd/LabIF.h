#pragma once

#include "HostCommandContext.h"
#include "LabCapture.h"
#include "LabLine.h"
#include "LabLog.h"
#include "LabStatusDlg.h"
#include "MpcLibrary.h"

#include <HostCommandHandler.h>

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

class CComPort;

// The session document's lab interface: the host's lab commands (lead
// bytes 0xDB, 0xED, 0xEF to 0xF2 with a sub-command) drive a serial line to
// a laboratory instrument, collect what it sends in WKLAB, in the capture
// or pass it to the host, and work with the lab files, the dial script and
// the multiport card. The line's settings are read from the INI section
// "Interface" at construction.
class CLabIF : public QObject, public HostCommandHandler
{
    Q_OBJECT

public:
    // The status window hides after this long without instrument data.
    static constexpr int HideAfterMs = 5000;
    // A log message stays in the status window this long before it goes.
    static constexpr int LogMessageMs = 3000;
    static constexpr int MaxCommandArguments = 49;

    explicit CLabIF(HostCommandContext context, QObject* parent = nullptr);
    ~CLabIF() override;

    // HostCommandHandler: the lab lead bytes.
    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}

    // One command off the front of pending, which begins with a lead byte;
    // an incomplete one is left as it is.
    int DispatchLabCommand(QByteArray& pending);

    // Command 32865 (Ctrl+Shift+L): the log switch.
    void OnToggleLog();

    bool isPortOpen() const;

    // The interface's line as the Options sheet's Function page shows it.
    const LabLine& GetSettings() const { return m_line; }
    // The line the user chose there: kept, applied to the port when it is
    // open (a new port name counts from the next open) and written to
    // "Interface"; false when the INI file could not be written.
    bool SaveSettings(const LabLine& line);

private:
    void RunCommand(unsigned char subCommand, const QByteArray& text);
    void OpenPort();
    void ClosePort();
    void SetPortSettings(const QByteArray& text);
    void ApplySettingsToPort();
    void WriteToInstrument(const QByteArray& text);
    void Acknowledge();
    void RunDialScript();
    void RunLocalCommand(const QByteArray& text);
    void Probe(const QByteArray& mask);
    void Concatenate(const QByteArray& mask);
    void DeleteFileList();
    void ReadCardLabels();
    void InitCard();

    static void OnPortEvent(unsigned event, void* data, void* user);
    void OnInstrumentData(const QByteArray& data);
    void SetTouchText(const QByteArray& text);
    void ShowStatus(const QByteArray& text);
    void DestroyStatusWindow();

    HostCommandContext m_context;
    LabLine m_line;
    LabCapture m_capture;
    LabLog m_log;
    std::unique_ptr<CComPort> m_port;
    QFile m_resultFile;
    QPointer<CLabStatusDlg> m_statusWnd;
    QTimer m_hideTimer;
    QElapsedTimer m_logMessageShown;
    QStringList m_fileList;
    int m_cardCount = 0;
    int m_bytesReceived = 0;
    MpcLibrary m_card;
};
