/*
 * Lets the user edit the serial settings held in a device control block. The constructor turns the
 * block's fields into list positions, and block() turns the positions back into a copy of the
 * original, so that settings without a control here survive. FlowOf and SetFlow translate between
 * the block's flag bits and the three kinds of flow control.
 */
#include "SerialSetupDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace {

// The position in this table is also the position in the rate list, and block() relies on that to
// read the choice back.
const int BaudRates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// The combo box is created without a parent; adding it to the form layout gives it to the dialog.
QComboBox* Choices(const QString& name, const QStringList& items, int current)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setCurrentIndex(current);
    return combo;
}

} // namespace

CSerialSetupDlg::CSerialSetupDlg(const QByteArray& deviceName, const DeviceControlBlock& block,
                                 QWidget* parent)
    : QDialog(parent), m_block(block)
{
    setWindowTitle(QString::fromLatin1(deviceName) + QStringLiteral(" Properties"));
    QStringList rates;
    // A rate missing from the table leaves this at -1, so nothing is selected and block() keeps
    // the original rate unless the user picks one.
    int rateIndex = -1;
    for (int rate : BaudRates) {
        if (quint32(rate) == block.baudRate)
            rateIndex = int(rates.size());
        rates << QString::number(rate);
    }
    m_baud = Choices(QStringLiteral("baud"), rates, rateIndex);
    // The position is the number of bits minus 5, so 8 bits selects entry 3. Values outside 5 to 8
    // are moved to the nearest entry.
    m_dataBits = Choices(QStringLiteral("dataBits"), {"5", "6", "7", "8"}, qBound(0, block.byteSize - 5, 3));
    // Parity and stop bits use the stored value itself as the position, so the order of these
    // entries must not change.
    m_parity = Choices(QStringLiteral("parity"), {"None", "Odd", "Even", "Mark", "Space"}, qMin<int>(block.parity, 4));
    m_stopBits = Choices(QStringLiteral("stopBits"), {"1", "1.5", "2"}, qMin<int>(block.stopBits, 2));
    // The entries must stay in the order of the Flow values, because FlowOf supplies the position
    // and block() casts it back.
    m_flow = Choices(QStringLiteral("flow"), {"Xon / Xoff", "Hardware", "None"}, FlowOf(block));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Bits per second:"), m_baud);
    form->addRow(QStringLiteral("&Data bits:"), m_dataBits);
    form->addRow(QStringLiteral("&Parity:"), m_parity);
    form->addRow(QStringLiteral("&Stop bits:"), m_stopBits);
    form->addRow(QStringLiteral("&Flow control:"), m_flow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

DeviceControlBlock CSerialSetupDlg::block() const
{
    DeviceControlBlock result = m_block;
    if (m_baud->currentIndex() >= 0)
        result.baudRate = quint32(BaudRates[m_baud->currentIndex()]);
    result.byteSize = quint8(m_dataBits->currentIndex() + 5);
    result.parity = quint8(m_parity->currentIndex());
    result.stopBits = quint8(m_stopBits->currentIndex());
    SetFlow(result, Flow(m_flow->currentIndex()));
    return result;
}

CSerialSetupDlg::Flow CSerialSetupDlg::FlowOf(const DeviceControlBlock& block)
{
    // Hardware is tested first, so a block with both CTS and Xon/Xoff flags set shows as Hardware.
    if (block.has(DeviceControlBlock::OutxCtsFlow) || block.rtsControl() == DeviceControlBlock::Handshake)
        return Hardware;
    if (block.has(DeviceControlBlock::OutX) || block.has(DeviceControlBlock::InX))
        return XonXoff;
    return NoFlow;
}

void CSerialSetupDlg::SetFlow(DeviceControlBlock& block, Flow flow)
{
    if (FlowOf(block) == flow)
        return; // keeps the finer settings of the chosen kind
    // Bits outside these masks keep their values.
    block.flags &= ~(DeviceControlBlock::OutxCtsFlow | DeviceControlBlock::OutxDsrFlow | DeviceControlBlock::OutX
                     | DeviceControlBlock::InX | DeviceControlBlock::DtrControlMask
                     | DeviceControlBlock::RtsControlMask);
    const bool hardware = flow == Hardware;
    block.setDtrControl(hardware ? DeviceControlBlock::Handshake : DeviceControlBlock::Enable);
    // The value is or-ed into the RTS field, which works only because RtsControlMask was cleared
    // above. Without hardware flow control, both DTR and RTS are set to Enable.
    block.flags |= quint32(hardware ? DeviceControlBlock::Handshake : DeviceControlBlock::Enable) << 12;
    if (hardware)
        block.flags |= DeviceControlBlock::OutxCtsFlow | DeviceControlBlock::OutxDsrFlow;
    else if (flow == XonXoff)
        block.flags |= DeviceControlBlock::OutX | DeviceControlBlock::InX;
}
