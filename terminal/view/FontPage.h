#pragma once

#include "Gdi.h"
#include "PropertyPage.h"

#include <QByteArray>

class ViewFonts;
class QCheckBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

// The Font page (dialog 214): the terminal font's height, width and
// weight with a sample, and the proportional font of map and control texts
// with a sample at four fifths of the size. Apply hands the choice to the
// view; Cancel after an Apply gives the view back what it had.
class CFontPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum ControlId {
        IdHeight = 1000,
        IdWidth = 1153,
        IdBold = 1184,
        IdSample = 1054,
        IdUsePropFont = 1257,
        IdFace = 1276,
        IdPropSample = 1055,
        IdPreview = 1230,
    };

    // allowSize: false while the window is fitted or maximised full screen;
    // height and width are then disabled.
    CFontPage(ViewFonts& fonts, const LogFont& font, bool allowSize, bool usePropFont,
              const QByteArray& face, QWidget* parent = nullptr);

    LogFont logFont() const;
    bool usePropFont() const;
    QByteArray face() const;
    // The proportional sample's size: four fifths, at least 1.
    static int PropSize(int size) { return std::max(1, size * 4 / 5); }

    void OnApply() override;
    void OnCancel() override;

private:
    void Changed();
    void BuildSamples();

    ViewFonts& m_fonts;
    const LogFont m_startFont;
    const bool m_startUsePropFont;
    const QByteArray m_startFace;
    bool m_applied = false;
    QSpinBox* m_height;
    QSpinBox* m_width;
    QCheckBox* m_bold;
    QLabel* m_sample;
    QCheckBox* m_usePropFont;
    QFontComboBox* m_face;
    QLabel* m_propSample;
};
