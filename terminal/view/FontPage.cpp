/*
 * Lets the user set the terminal font and the proportional font and shows both in samples. The
 * widgets themselves hold the current choice: logFont, usePropFont and face read it from them
 * whenever it is needed. An edit passes through Changed, which rebuilds the samples and marks the
 * page modified, but the view hears nothing before OnApply. The start values stay untouched
 * throughout, so that OnCancel can hand them back.
 */
#include "FontPage.h"

#include "Cp1252.h"
#include "FontFaces.h"
#include "ViewFonts.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include <cstring>

CFontPage::CFontPage(ViewFonts& fonts, const LogFont& font, bool allowSize, bool usePropFont,
                     const QByteArray& face, QWidget* parent)
    : CPropertyPage(tr("Font"), 214, parent), m_fonts(fonts), m_startFont(font),
      m_startUsePropFont(usePropFont), m_startFace(face),
      m_height(Named(new QSpinBox, IdHeight)), m_width(Named(new QSpinBox, IdWidth)),
      m_bold(Named(new QCheckBox(tr("Bold")), IdBold)),
      m_sample(Named(new QLabel(tr("Sample Output Text")), IdSample)),
      m_usePropFont(Named(new QCheckBox(tr("Use proportional fonts")), IdUsePropFont)),
      m_face(Named(new QFontComboBox, IdFace)),
      m_propSample(Named(new QLabel(tr("Sample Output Text")), IdPropSample))
{
    m_height->setRange(1, 30);
    m_width->setRange(1, 20);
    // The sign of the stored height and width is dropped, and the spin box clamps the rest: -16
    // shows as 16, 40 as 30.
    m_height->setValue(std::abs(font.height));
    m_width->setValue(std::abs(font.width));
    m_height->setEnabled(allowSize);
    m_width->setEnabled(allowSize);
    m_bold->setChecked(font.weight >= 700);
    m_face->setFontFilters(QFontComboBox::ScalableFonts);
    // An unknown face gives -1, and the first entry of the list is taken instead.
    const int at = m_face->findText(LinuxFaceFor(FromCp1252(face)));
    m_face->setCurrentIndex(at >= 0 ? at : 0);
    m_usePropFont->setChecked(usePropFont);
    auto* preview = Named(new QCheckBox(tr("Preview")), IdPreview);
    preview->setEnabled(false);

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Height"), m_height);
    layout->addRow(tr("Width"), m_width);
    layout->addRow(m_bold);
    layout->addRow(m_sample);
    layout->addRow(m_usePropFont);
    layout->addRow(m_face);
    layout->addRow(m_propSample);
    layout->addRow(preview);
    BuildSamples();

    // Connected after the values are filled in, so that opening the page does not mark it
    // modified.
    connect(m_height, &QSpinBox::valueChanged, this, &CFontPage::Changed);
    connect(m_width, &QSpinBox::valueChanged, this, &CFontPage::Changed);
    connect(m_bold, &QCheckBox::toggled, this, &CFontPage::Changed);
    connect(m_face, &QFontComboBox::currentFontChanged, this, &CFontPage::Changed);
    connect(m_usePropFont, &QCheckBox::toggled, this, &CFontPage::Changed);
}

LogFont CFontPage::logFont() const
{
    // Starts from the opening font, so the fields this page does not edit keep their values.
    LogFont font = m_startFont;
    font.height = m_height->value();
    font.width = m_width->value();
    font.weight = m_bold->isChecked() ? 700 : 400;
    return font;
}

bool CFontPage::usePropFont() const
{
    return m_usePropFont->isChecked();
}

QByteArray CFontPage::face() const
{
    // The face the page opened with keeps its own name.
    if (m_face->currentText() == LinuxFaceFor(FromCp1252(m_startFace)))
        return m_startFace;
    return ToCp1252(m_face->currentText());
}

void CFontPage::Changed()
{
    BuildSamples();
    SetModified(true);
}

void CFontPage::BuildSamples()
{
    const LogFont font = logFont();
    m_sample->setFont(ViewFonts::TerminalFont(font.width, font.height, font.weight));
    QFont prop(m_face->currentText());
    // A height of 16 gives 64 / 5 = 12 pixels.
    prop.setPixelSize(PropSize(font.height));
    prop.setWeight(QFont::Weight(font.weight / 100 * 100));
    m_propSample->setFont(prop);
    m_face->setEnabled(usePropFont());
    m_propSample->setEnabled(usePropFont());
}

void CFontPage::OnApply()
{
    m_applied = true;
    m_fonts.ApplyFontChoice(logFont(), usePropFont(), face());
}

void CFontPage::OnCancel()
{
    // Without an Apply the view still has its old fonts, and there is nothing to give back.
    if (m_applied)
        m_fonts.ApplyFontChoice(m_startFont, m_startUsePropFont, m_startFace);
}
