/*
 * Builds a dialog with a zoom list and a checkbox, fills both from the constructor's arguments and
 * gives the choices back through two getters. The widgets hold the edited state and OK stores
 * nothing, so the caller reads the getters once the dialog has ended. The getters return the
 * widgets' current values after Cancel too, so the caller has to check the dialog's result first.
 */
#include "ScanOptionsDlg.h"

#include <LumagrabIds.h>
#include <ViewRules.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CScanOptionsDlg::CScanOptionsDlg(int defaultZoom, bool colourAsJpeg, QWidget* parent)
    : QDialog(parent), m_given(defaultZoom)
{
    setObjectName(QString::number(LumagrabIds::DlgOptions));
    setWindowTitle(QStringLiteral("Options"));
    m_zoom = new QComboBox;
    m_zoom->setObjectName(QString::number(LumagrabIds::Options::DefaultZoom));
    for (int zoom = ViewRules::kMinZoom; zoom <= ViewRules::kMaxZoom; zoom += ViewRules::kZoomStep)
        m_zoom->addItem(QString::number(zoom), zoom);
    // findData() gives -1 for a zoom that is not in the list. The box then shows no entry, and
    // defaultZoom() falls back to m_given.
    m_zoom->setCurrentIndex(m_zoom->findData(defaultZoom));
    m_jpeg = new QCheckBox(QStringLiteral("Store color pages as JPEG"));
    m_jpeg->setObjectName(QString::number(LumagrabIds::Options::ColourAsJpeg));
    m_jpeg->setChecked(colourAsJpeg);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Display pages initially at")));
    row->addWidget(m_zoom);
    row->addWidget(new QLabel(QStringLiteral("%")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_jpeg);
    layout->addWidget(buttons);
}

int CScanOptionsDlg::defaultZoom() const
{
    return m_zoom->currentIndex() >= 0 ? m_zoom->currentData().toInt() : m_given;
}

bool CScanOptionsDlg::colourAsJpeg() const
{
    return m_jpeg->isChecked();
}
