#pragma once

#include "TransferEngine.h"
#include "TransferIo.h"
#include "TransferWindow.h"

#include <TransferHook.h>

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>

class CHalvaneDoc;
class QLabel;
class QProgressBar;
class QTcpSocket;
class TransferFile;
class TransferSession;

// One host file transfer: its file, its progress window, the resend timer
// and the side-channel socket around the protocol engine. It deletes itself
// after the end (the window stays 1500 ms so that the user sees 100 %).
class CRxFileDlg : public QDialog, public TransferHook, private TransferIo
{
    Q_OBJECT

public:
    // Control ids of the window (each widget's objectName).
    enum ControlId {
        IdCancel = TransferWindowControls::IdCancel,
        ProgressBarId = TransferWindowControls::ProgressBarId,
        FileTextId = TransferWindowControls::FileTextId,
        PercentTextId = TransferWindowControls::PercentTextId
    };
    static constexpr int ResendIntervalMs = 10000;
    static constexpr int CancelWaitMs = 15000;
    static constexpr int FinalShowMs = 1500;
    static constexpr int OpenRetries = 15;
    static constexpr int DefaultOpenRetryDelayMs = 1000;

    CRxFileDlg(CHalvaneDoc& doc, TransferSession& session, QWidget* parentView);
    ~CRxFileDlg() override;

    // Opens the file the host named and resets the transfer; false (the user
    // was told) when it could not be opened.
    bool OpenFile(const QByteArray& name, bool receiving, bool paced, bool compressed);
    // Shows the window when asked and arms the resend timer; true when a
    // file is open.
    bool Start(bool show);

    // TransferHook
    void pumpSend() override;
    void processHostText(QByteArray& pending) override;
    void connectionLost() override;

    // The user's Cancel.
    void OnCancel();
    void reject() override { OnCancel(); }

private:
    // TransferIo
    int sendToHost(const QByteArray& bytes) override;
    bool hostOutputWaiting() const override;
    bool sessionTunnelled() const override;
    bool isSessionHost(const QByteArray& address) const override;
    bool openSideChannel(const QByteArray& address, int port) override;
    int writeSideChannel(const QByteArray& bytes) override;
    void showProgress(int percent) override;
    void showWarning(const QByteArray& text) override;
    void transferEnded(bool complete, const QByteArray& reason) override;

    void BuildWindow();
    void OnInitDialog();
    void CloseSideChannel();

    CHalvaneDoc& m_doc;
    TransferSession& m_session;
    TransferEngine m_engine;
    std::unique_ptr<TransferFile> m_file;
    QByteArray m_fileName;
    bool m_receiving = false;
    bool m_compressed = false;
    int m_retryDelayMs; // between two attempts to open the file
    QTimer m_resendTimer;
    QTimer m_cancelTimer;
    QPointer<QTcpSocket> m_side;
    QLabel* m_fileText = nullptr;
    QLabel* m_percentText = nullptr;
    QProgressBar* m_progressBar = nullptr;
    bool m_ended = false;
};
