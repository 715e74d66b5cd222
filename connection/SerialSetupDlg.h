#pragma once

#include "SerialPort.h"

#include <QDialog>

class QComboBox;

// The serial port's configuration dialog: bits per second, data bits,
// parity, stop bits and flow control of a line's settings.
class CSerialSetupDlg : public QDialog
{
    Q_OBJECT
public:
    enum Flow { XonXoff = 0, Hardware = 1, NoFlow = 2 };

    CSerialSetupDlg(const QByteArray& deviceName, const DeviceControlBlock& block, QWidget* parent = nullptr);

    // The settings as confirmed (the given ones with the choices applied).
    DeviceControlBlock block() const;

    static Flow FlowOf(const DeviceControlBlock& block);
    static void SetFlow(DeviceControlBlock& block, Flow flow);

private:
    DeviceControlBlock m_block;
    QComboBox* m_baud;
    QComboBox* m_dataBits;
    QComboBox* m_parity;
    QComboBox* m_stopBits;
    QComboBox* m_flow;
};
