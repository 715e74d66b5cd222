/*
 * Asks for the page number and scan settings and turns them into a ScanRequest. The constructor
 * builds the rows one by one, taking each start value from the command line if given there and
 * otherwise from the stored "Scan Properties". Changes to resolution, size or colour depth
 * recompute the size estimate. accept() checks the page number, fills m_request and stores the
 * settings, so request() is meaningful only after the dialog was accepted.
 */
#include "PagePropertiesDlg.h"

#include <LumagrabIds.h>
#include <PageSizes.h>
#include <ScanSettings.h>

#include <MessageBox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace LumagrabIds::PageProperties;

namespace {

// Names a widget by its decimal id and returns the same pointer, so creation, naming and
// assignment fit in one expression.
template <class W>
W* withId(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// A negative value means that the command line gave none; 0 is a real choice and wins. With given
// -1 and 300 in the settings the result is 300, and with given 0 it is 0. The stored argument is
// only the fallback for a missing setting.
int optionOrStored(int given, const char* key, int stored)
{
    return given >= 0 ? given : ScanSettings::readInt("Scan Properties", key, stored);
}

} // namespace

CPagePropertiesDlg::CPagePropertiesDlg(const SourceList& sources, bool driverInterface, const ScanCmdInfo& options,
                                       int upperBound, const QString& source, int duplexType, QWidget* parent)
    : QDialog(parent), m_options(options), m_upperBound(upperBound),
      m_lastPage(upperBound)
{
    setObjectName(QString::number(LumagrabIds::DlgPageProperties));
    setWindowTitle(QStringLiteral("Page Properties"));
    auto* form = new QFormLayout;
    addPageRow(form);
    addResolutionRow(form);
    addColourDepth(form);
    addSizeRow(form);
    addSourceRows(form, driverInterface);
    m_estimate = withId(new QLabel, Estimate);
    form->addRow(QStringLiteral("Uncompressed image size:"), m_estimate);
    addDuplexRow(form, duplexType);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPagePropertiesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPagePropertiesDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Connected after all rows exist, because updateEstimate reads the resolution, size and colour
    // widgets and writes m_estimate. The direct call then fills in the first text.
    connect(m_resolution, &QComboBox::currentIndexChanged, this, &CPagePropertiesDlg::updateEstimate);
    connect(m_size, &QComboBox::currentIndexChanged, this, &CPagePropertiesDlg::updateEstimate);
    updateEstimate();
    // A failed listing shows its message box from here, before the dialog itself is run.
    fillSources(sources, source);
}

void CPagePropertiesDlg::addPageRow(QFormLayout* form)
{
    m_page = withId(new QLineEdit(QString::number(m_upperBound)), Page);
    m_spin = withId(new QSpinBox, PageSpin);
    m_spin->setRange(1, m_upperBound);
    m_spin->setValue(m_upperBound);
    // On an empty document the bound is 1 and there is nothing to choose, so both fields are off.
    m_page->setEnabled(m_upperBound > 1);
    m_spin->setEnabled(m_upperBound > 1);
    // The link goes one way: the spin box writes the text field, but typed text does not move the
    // spin box. accept() reads the text field alone.
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int v) { m_page->setText(QString::number(v)); });
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(m_page);
    pageRow->addWidget(m_spin);
    form->addRow(QStringLiteral("Page"), pageRow);
}

void CPagePropertiesDlg::addResolutionRow(QFormLayout* form)
{
    m_resolution = withId(new QComboBox, Resolution);
    for (int dpi : scanResolutions())
        m_resolution->addItem(QString::number(dpi), dpi);
    const int resolution = optionOrStored(m_options.resolution, "Resolution", 100);
    // findData gives -1 for a resolution that is not in the list, and max turns that into row 0.
    // The number is kept as item data, so readers need not parse the text.
    m_resolution->setCurrentIndex(std::max(0, m_resolution->findData(resolution)));
    auto* resolutionRow = new QHBoxLayout;
    resolutionRow->addWidget(m_resolution);
    resolutionRow->addWidget(new QLabel(QStringLiteral("DPI")));
    form->addRow(QStringLiteral("Resolution"), resolutionRow);
}

void CPagePropertiesDlg::addColourDepth(QFormLayout* form)
{
    auto* depth = new QGroupBox(QStringLiteral("Color depth"));
    auto* depthLayout = new QVBoxLayout(depth);
    const char* depthTexts[] = {"Black and white", "Gray scale", "Color"};
    const int depthIds[] = {BlackWhite, Grey, Colour};
    // The clamp brings an odd value into range, so 5 becomes 2. The index i is also the colour
    // mode that colourMode() returns, so texts, ids and buttons must keep the same order.
    const int colour = std::clamp(optionOrStored(m_options.colourMode, "Color", 0), 0, 2);
    for (int i = 0; i < 3; ++i) {
        m_colour[i] = withId(new QRadioButton(QString::fromLatin1(depthTexts[i])), depthIds[i]);
        m_colour[i]->setChecked(i == colour);
        depthLayout->addWidget(m_colour[i]);
        // Connected after setChecked, so setting the first choice does not call updateEstimate
        // while m_size and m_estimate are still unset.
        connect(m_colour[i], &QRadioButton::toggled, this, &CPagePropertiesDlg::updateEstimate);
    }
    form->addRow(depth);
}

void CPagePropertiesDlg::addSizeRow(QFormLayout* form)
{
    m_size = withId(new QComboBox, Size);
    for (const PageSize& size : pageSizes())
        m_size->addItem(QString::fromLatin1(size.text), size.area);
    // The row number itself is the stored setting, so reordering pageSizes() would change what
    // saved values mean. The upper limit 4 is fixed here: a stored 7 selects row 4.
    m_size->setCurrentIndex(std::clamp(optionOrStored(m_options.sizeIndex, "Size", 0), 0, 4));
    form->addRow(QStringLiteral("Size"), m_size);
}

void CPagePropertiesDlg::addSourceRows(QFormLayout* form, bool driverInterface)
{
    m_source = withId(new QListWidget, Source);
    form->addRow(QStringLiteral("Source"), m_source);

    m_feeder = withId(new QCheckBox(QStringLiteral("Enable Automatic Document Feeder")), Feeder);
    m_feeder->setChecked(optionOrStored(m_options.feeder, "EnableADF", 0) == 1);
    m_driverUi = withId(new QCheckBox(QStringLiteral("Show driver user interface")), ShowDriverUi);
    // Without a driver interface the box stays unticked and disabled, so the request cannot ask
    // for one. Unlike the feeder switch, it is not kept in the settings.
    m_driverUi->setEnabled(driverInterface);
    form->addRow(m_feeder);
    form->addRow(m_driverUi);
}

void CPagePropertiesDlg::addDuplexRow(QFormLayout* form, int duplexType)
{
    m_duplex = withId(new QCheckBox(QStringLiteral("Enable Duplexing")), Duplex);
    m_onePass = withId(new QCheckBox(QStringLiteral("1 Pass")), OnePass);
    m_twoPass = withId(new QCheckBox(QStringLiteral("2 Pass")), TwoPass);
    m_onePass->setChecked(duplexType == 1);
    m_twoPass->setChecked(duplexType == 2);
    m_onePass->setEnabled(false);
    m_twoPass->setEnabled(false);
    connect(m_duplex, &QCheckBox::toggled, this, [this](bool on) {
        m_onePass->setEnabled(on);
        m_twoPass->setEnabled(on);
    });
    // The two boxes act as a pair: a click on one gives the other the opposite state. The clicked
    // signal comes from the user and not from setChecked, so the handlers do not set each other
    // off.
    connect(m_onePass, &QCheckBox::clicked, this, [this](bool on) { m_twoPass->setChecked(!on); });
    connect(m_twoPass, &QCheckBox::clicked, this, [this](bool on) { m_onePass->setChecked(!on); });
    auto* duplexRow = new QHBoxLayout;
    duplexRow->addWidget(m_duplex);
    duplexRow->addWidget(m_onePass);
    duplexRow->addWidget(m_twoPass);
    form->addRow(duplexRow);
}

// Lists the scanner's sources and selects the saved one (else the first); a
// failed listing is reported and leaves the list empty.
void CPagePropertiesDlg::fillSources(const SourceList& sources, const QString& source)
{
    if (sources.result != 1) {
        MessageBox::show(QStringLiteral("EnumSources() returned %1").arg(sources.result));
        return;
    }
    m_source->addItems(sources.names);
    // Both an empty name and one no longer listed give -1, which max turns into the first row. A
    // name found at index 2 selects row 2.
    const int saved = source.isEmpty() ? -1 : int(sources.names.indexOf(source));
    if (m_source->count() > 0)
        m_source->setCurrentRow(std::max(0, saved));
}

int CPagePropertiesDlg::colourMode() const
{
    for (int i = 0; i < 3; ++i)
        if (m_colour[i]->isChecked())
            return i;
    return 0;
}

// Reads the widgets afresh each time; the signals' own arguments are ignored, so one slot serves
// the combo boxes and the radio buttons alike.
void CPagePropertiesDlg::updateEstimate()
{
    m_estimate->setText(estimateText(m_resolution->currentData().toInt(), m_size->currentIndex(), colourMode()));
}

// QDialog::accept() is reached only when the page number passes both tests; otherwise the dialog
// stays open and m_request is left as it was.
void CPagePropertiesDlg::accept()
{
    const std::optional<int> number = pageNumberInRange(m_page->text(), m_upperBound);
    if (!number) {
        MessageBox::show(pageNumberPrompt(m_upperBound), MessageBox::Ok, MessageBox::Warning, this);
        // Puts back the last accepted number, which is the upper bound until a number has been
        // accepted.
        m_page->setText(QString::number(m_lastPage));
        m_page->setFocus();
        return;
    }
    // A number can lie within the document's bound and still exceed this fixed limit. The typed
    // text is then left in place for the user to correct.
    if (*number > kHighestPageNumber) {
        MessageBox::show(pageFieldRangePrompt(), MessageBox::Ok, MessageBox::Warning, this);
        m_page->setFocus();
        return;
    }
    m_lastPage = *number;
    m_request.pageNumber = *number;
    m_request.scan.resolution = m_resolution->currentData().toInt();
    m_request.scan.colourMode = colourMode();
    m_request.scan.sizeIndex = m_size->currentIndex();
    m_request.source = m_source->currentItem() ? m_source->currentItem()->text() : QString();
    m_request.feeder = m_feeder->isChecked();
    m_request.showDriverInterface = m_driverUi->isChecked();
    m_request.duplex = m_duplex->isChecked();
    // The type is 2 only when "2 Pass" is ticked; with neither box ticked it is 1. It is filled in
    // even when duplex is off.
    m_request.duplexType = m_twoPass->isChecked() ? 2 : 1;
    // A value given on the command line is not stored, so it holds for this run and leaves the
    // saved one alone. Each setting is judged by itself: with only a resolution given, colour,
    // size and feeder are still written.
    if (m_options.resolution < 0)
        ScanSettings::writeInt("Scan Properties", "Resolution", m_request.scan.resolution);
    if (m_options.colourMode < 0)
        ScanSettings::writeInt("Scan Properties", "Color", m_request.scan.colourMode);
    if (m_options.sizeIndex < 0)
        ScanSettings::writeInt("Scan Properties", "Size", m_request.scan.sizeIndex);
    if (m_options.feeder < 0)
        ScanSettings::writeInt("Scan Properties", "EnableADF", m_request.feeder ? 1 : 0);
    QDialog::accept();
}
