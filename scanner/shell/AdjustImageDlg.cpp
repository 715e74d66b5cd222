/*
 * Edits three values, each shown by a slider and a line edit, and passes them to a callback for
 * the page. The texts are what counts: a slider move writes its text, and a text change goes
 * through editChanged, which brings the sliders into step and then either applies at once under
 * Preview or enables Apply. The starting values are kept so that Reset, switching Preview off and
 * Cancel can return to them.
 */
#include "AdjustImageDlg.h"

#include <LumagrabIds.h>
#include <ScanSettings.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace LumagrabIds::AdjustImage;

CAdjustImageDlg::CAdjustImageDlg(const AdjustValues& start, PageApplier applyToPage, QWidget* parent)
    : QDialog(parent), m_start(start), m_apply(std::move(applyToPage))
{
    setObjectName(QString::number(LumagrabIds::DlgAdjustImage));
    setWindowTitle(QStringLiteral("Adjust Image"));
    auto* grid = new QGridLayout;
    const char* names[] = {"Brightness", "Contrast", "Sharpness"};
    const int sliderIds[] = {BrightnessSlider, ContrastSlider, SharpnessSlider};
    const int editIds[] = {BrightnessEdit, ContrastEdit, SharpnessEdit};
    const int startValues[] = {start.brightness, start.contrast, start.sharpness};
    for (int i = 0; i < 3; ++i) {
        m_sliders[i] = new QSlider(Qt::Horizontal);
        m_sliders[i]->setObjectName(QString::number(sliderIds[i]));
        m_sliders[i]->setRange(-1000, 1000);
        m_sliders[i]->setTickInterval(100);
        m_sliders[i]->setTickPosition(QSlider::TicksBelow);
        m_sliders[i]->setSingleStep(10);
        m_sliders[i]->setPageStep(100);
        // Set before the signals are connected, so filling in the start values does not reach
        // editChanged, which uses buttons that are created after this loop.
        m_sliders[i]->setValue(startValues[i]);
        m_edits[i] = new QLineEdit(QString::number(startValues[i]));
        m_edits[i]->setObjectName(QString::number(editIds[i]));
        m_edits[i]->setValidator(new QIntValidator(-1000, 1000, m_edits[i]));
        grid->addWidget(new QLabel(QString::fromLatin1(names[i])), i, 0);
        grid->addWidget(m_sliders[i], i, 1);
        grid->addWidget(m_edits[i], i, 2);
        QLineEdit* edit = m_edits[i];
        connect(m_sliders[i], &QSlider::valueChanged, this, [this, edit](int v) {
            // Marks the text change that setText causes right here as the slider's own, so
            // editChanged does not write the value back to the slider.
            m_sliderMoving = true;
            edit->setText(QString::number(v));
            m_sliderMoving = false;
        });
        connect(m_edits[i], &QLineEdit::textChanged, this, [this] { editChanged(m_sliderMoving); });
    }
    m_preview = new QCheckBox(QStringLiteral("Preview"));
    m_preview->setObjectName(QString::number(Preview));
    // Restored before toggled is connected, so a remembered tick applies nothing to the page by
    // itself.
    m_preview->setChecked(ScanSettings::readInt("Adjustments", "Preview Adjustments", 0) != 0);
    m_applyButton = new QPushButton(QStringLiteral("Apply"));
    m_applyButton->setObjectName(QString::number(Apply));
    m_applyButton->setEnabled(false);
    m_reset = new QPushButton(QStringLiteral("Reset"));
    m_reset->setObjectName(QString::number(Reset));
    m_reset->setEnabled(false);
    m_toScanned = new QCheckBox(QStringLiteral("Apply to pages already scanned"));
    m_toScanned->setObjectName(QString::number(ApplyToScanned));
    m_toFuture = new QCheckBox(QStringLiteral("Apply to pages scanned in the future"));
    m_toFuture->setObjectName(QString::number(ApplyToFuture));

    connect(m_preview, &QCheckBox::toggled, this, &CAdjustImageDlg::previewToggled);
    connect(m_applyButton, &QPushButton::clicked, this, [this] {
        m_apply(values());
        m_applyButton->setEnabled(false);
    });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        // Each text that differs fires editChanged, so the sliders follow and, under Preview, the
        // page is applied after each change, up to three times.
        m_edits[0]->setText(QString::number(m_start.brightness));
        m_edits[1]->setText(QString::number(m_start.contrast));
        m_edits[2]->setText(QString::number(m_start.sharpness));
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_preview);
    row->addWidget(m_applyButton);
    row->addWidget(m_reset);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row);
    layout->addWidget(m_toScanned);
    layout->addWidget(m_toFuture);
    layout->addWidget(buttons);
}

AdjustValues CAdjustImageDlg::values() const
{
    // A text under way such as "-" or an empty one reads as 0, and 1500 is held at 1000.
    auto read = [](QLineEdit* e) { return std::clamp(e->text().toInt(), -1000, 1000); };
    return {read(m_edits[0]), read(m_edits[1]), read(m_edits[2])};
}

bool CAdjustImageDlg::applyToScanned() const
{
    return m_toScanned->isChecked();
}

bool CAdjustImageDlg::applyToFuture() const
{
    return m_toFuture->isChecked();
}

void CAdjustImageDlg::editChanged(bool fromSlider)
{
    const AdjustValues now = values();
    if (!fromSlider) {
        const int v[] = {now.brightness, now.contrast, now.sharpness};
        for (int i = 0; i < 3; ++i) {
            // Without the block the slider's valueChanged would rewrite the text being typed: with
            // the slider at 50, a lone "-" reads as 0 and would at once become "0".
            const QSignalBlocker block(m_sliders[i]);
            m_sliders[i]->setValue(v[i]);
        }
    }
    if (m_preview->isChecked()) {
        m_apply(now);
        m_applyButton->setEnabled(false);
    } else {
        m_applyButton->setEnabled(true);
    }
    m_reset->setEnabled(!(now == m_start));
}

void CAdjustImageDlg::previewToggled(bool on)
{
    if (on) {
        // A disabled button means the edited values were already applied or never changed.
        if (m_applyButton->isEnabled()) {
            m_apply(values());
            m_applyButton->setEnabled(false);
        }
        return;
    }
    // The page goes back to the starting values while the edits keep theirs, so Apply stays open
    // if the two differ.
    m_applyButton->setEnabled(!(values() == m_start));
    m_apply(m_start);
}

void CAdjustImageDlg::done(int result)
{
    // accept and reject both end in done. A result other than Accepted puts the starting values
    // back into the edits so that values() returns them; the blocks keep this from calling m_apply
    // or moving the sliders.
    if (result != QDialog::Accepted) {
        const QSignalBlocker b0(m_edits[0]), b1(m_edits[1]), b2(m_edits[2]);
        m_edits[0]->setText(QString::number(m_start.brightness));
        m_edits[1]->setText(QString::number(m_start.contrast));
        m_edits[2]->setText(QString::number(m_start.sharpness));
    }
    ScanSettings::writeInt("Adjustments", "Preview Adjustments", m_preview->isChecked() ? 1 : 0);
    QDialog::done(result);
}
