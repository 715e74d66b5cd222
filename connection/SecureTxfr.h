#pragma once

#include "SecureCopyRun.h"
#include "TransferWindow.h"

#include <QDialog>

class ProcessRunner;

// The progress window of a secure copy over the copy program. It starts
// the program, shows the percentages it reports and ends with exactly one
// answer for the host (answered), then deletes itself. Cancel ends the
// program at once ("CANCEL\n").
class CSecureTxfr : public QDialog
{
    Q_OBJECT

public:
    CSecureTxfr(ProcessRunner& runner, QWidget* owner);
    ~CSecureTxfr() override;

    // False when the program cannot be started or the direction is neither
    // 1 nor 2; then nothing is answered (the caller answers "FAIL\n").
    bool StartHelper(const QString& program, const SecureCopyRun::Request& request);
    void SetPercentage(int percent);
    void OnCancel();
    void reject() override { OnCancel(); }

    bool receivingCopy() const { return m_receiving; }
    const QString& displayText() const { return m_displayText; }

signals:
    void answered(const QByteArray& answer);

private:
    void OnInitDialog();
    void OnFinished(const QByteArray& answer);

    SecureCopyRun m_run;
    TransferWindowControls m_controls;
    QString m_displayText;
    bool m_receiving = false;
};
