#pragma once

#include <ScanCmdInfo.h>
#include <ScanRun.h>
#include <Scanner.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

// Dialog 130 "Page Properties": where the new pages go and how to scan.
class CPagePropertiesDlg : public QDialog
{
    Q_OBJECT
public:
    // pageNumber starts at upperBound (count + 1); the command line's values
    // win over the stored "Scan Properties".
    // sources: the scanner's list, as just listed; driverInterface: the
    // scanner has an interface of its own to show.
    CPagePropertiesDlg(const SourceList& sources, bool driverInterface, const ScanCmdInfo& options,
                       int upperBound, const QString& source, int duplexType, QWidget* parent = nullptr);

    ScanRequest request() const { return m_request; }

    void accept() override;

private:
    void addPageRow(QFormLayout* form);
    void addResolutionRow(QFormLayout* form);
    void addColourDepth(QFormLayout* form);
    void addSizeRow(QFormLayout* form);
    // The source list, the feeder and the driver interface switches.
    void addSourceRows(QFormLayout* form, bool driverInterface);
    void addDuplexRow(QFormLayout* form, int duplexType);
    void fillSources(const SourceList& sources, const QString& source);
    void updateEstimate();
    int colourMode() const;

    ScanCmdInfo m_options;
    int m_upperBound;
    int m_lastPage;
    ScanRequest m_request;

    QLineEdit* m_page;
    QSpinBox* m_spin;
    QComboBox* m_resolution;
    QRadioButton* m_colour[3];
    QComboBox* m_size;
    QListWidget* m_source;
    QCheckBox* m_feeder;
    QCheckBox* m_driverUi;
    QLabel* m_estimate;
    QCheckBox* m_duplex;
    QCheckBox* m_onePass;
    QCheckBox* m_twoPass;
};
