/*
 * Shows and edits the properties of an image, with a live preview painted over a button. Colours
 * and the resolution are held in working fields while the dialog is open: they are split from the
 * public members before the controls are filled and joined again on OK. The preview reads the
 * transparency fields directly, so it follows edits not yet confirmed. Two colour droppers pick
 * from the same picture, one for the transparent colour and one for the fill.
 */
#include "ImagePropDlg.h"
#include "ResolutionList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "ColorDropper.h"
#include "ControlIds.h"
#include "Cp1252.h"
#include "ImageBrowse.h"
#include "MessageBox.h"
#include "SystemPickers.h"

using namespace ControlId;

CImagePropDlg::CImagePropDlg(QWidget* parent, ImageFetch fetch)
    : PropertyDialog(2155, QStringLiteral("Image Properties"), parent), m_fetch(std::move(fetch))
{
    CommonLayout layout;
    layout.tabStop = false;
    AddCommonBlock(layout);
    QBoxLayout* row = AddRow();
    BindText(NewEdit(ImageName, row), &imageName);
    connect(NewButton(Browse, QStringLiteral("Browse..."), row), &QPushButton::clicked, this,
            &CImagePropDlg::OnBrowse);
    connect(NewButton(ControlId::Refresh, QStringLiteral("Refresh"), row), &QPushButton::clicked, this,
            &CImagePropDlg::Refresh);
    AddImageSourceRow(QStringLiteral("Get image from"), &source, [this] { Refresh(); });
    const PickedColorRow trans = AddPickedColorRow(Transparency, QStringLiteral("Transparency"), &transparency,
                                                   TransRed, m_transRgb, TransDropper, AddRow());
    // textEdited reports typing but not setText, so the droppers get their own repaint callback
    // below.
    for (QLineEdit* part : trans.fields)
        connect(part, &QLineEdit::textEdited, this, [this] { m_sample->update(); });
    connect(trans.box, &QCheckBox::clicked, this, [this] {
        ApplyRules();
        m_sample->update();
    });
    AddResolutionRow(&m_resolutionIndex, &scaleLarger, [this] { ApplyRules(); });
    row = AddRow();
    const PickedColorRow fill = AddPickedColorRow(FillWith, QStringLiteral("Fill with"), &fillOnExpand, FillRed,
                                                  m_fillRgb, FillDropper, row);
    connect(fill.box, &QCheckBox::clicked, this, &CImagePropDlg::ApplyRules);
    BindRadios({NewRadio(Clip, QStringLiteral("Clip"), row),
                NewRadio(ScaleSmaller, QStringLiteral("Scale to smaller resolution"), row)},
               &scaleSmaller);
    row = AddRow();
    BindCheck(NewCheck(UseHighRes, QStringLiteral("Use different image for higher resolutions"), row),
              &useHighRes);
    BindCheck(NewCheck(LeftClick, QStringLiteral("Send left click"), row), &leftClick);
    BindCheck(NewCheck(RightClick, QStringLiteral("Send right click"), row), &rightClick);
    row = AddRow();
    BindCheck(NewCheck(Print, QStringLiteral("Print"), row), &print);
    BindCheck(NewCheck(DelayLoad, QStringLiteral("Delayed load"), row), &delayLoad);
    BindCheck(NewCheck(CheckServer, QStringLiteral("Always check server version"), row), &checkServer);
    m_sample = NewButton(ImageSample, QString(), AddRow());
    m_sample->setMinimumSize(120, 80);
    // The button has no drawing code for pictures; eventFilter takes over its paint event.
    m_sample->installEventFilter(this);
    // the preview shows the picture stretched over the Sample button
    auto preview = [this](QPoint global) -> std::optional<ColorRef> {
        const QPoint local = m_sample->mapFromGlobal(global);
        // Being inside the button also keeps the scaled position inside the picture.
        if (m_picture.isNull() || !m_sample->rect().contains(local))
            return std::nullopt;
        // Scales from button to picture: with a button 120 wide and a picture 600 wide, x = 60
        // reads column 300. The colour comes from m_picture, not from the screen, so parts drawn
        // as transparent still give their real colour.
        const int x = local.x() * m_picture.width() / std::max(1, m_sample->width());
        const int y = local.y() * m_picture.height() / std::max(1, m_sample->height());
        return FromQColor(m_picture.pixelColor(x, y));
    };
    auto repaint = [this] { m_sample->update(); };
    m_droppers[0] = new ColorDropper(this, trans.dropper, trans.fields, {preview, {}, repaint});
    m_droppers[1] = new ColorDropper(this, fill.dropper, fill.fields, {preview, {}, repaint});
}

bool CImagePropDlg::OnCancel()
{
    // While a dropper is picking, the first Cancel ends the picking and returns false to keep the
    // dialog open; the next one closes it.
    for (ColorDropper* dropper : m_droppers)
        if (dropper->Picking()) {
            dropper->Cancel();
            return false;
        }
    return true;
}

void CImagePropDlg::OnInitDialog()
{
    // The fields are bound to these arrays and to m_resolutionIndex, so they must be set before
    // the base class fills the controls.
    SplitColor(transparentColor, m_transRgb);
    SplitColor(fillColor, m_fillRgb);
    const int matching = ResolutionIndex(originalRes);
    m_unlistedResolution = matching < 0;
    m_resolutionIndex = matching >= 0 ? matching : 0;
    PropertyDialog::OnInitDialog();
    // Both calls need the filled dialog: painting the preview and ApplyRules read the state of the
    // controls.
    Refresh();
    ApplyRules();
}

void CImagePropDlg::ApplyRules()
{
    const bool expand = Ticked(ControlAs<QRadioButton>(Expand));
    Control(FillWith)->setEnabled(expand);
    // The fill colour needs both the expand choice and its own tick. The tick itself is left alone
    // when expand is off, so it counts again once expand is chosen.
    const bool fill = expand && Ticked(ControlAs<QCheckBox>(FillWith));
    SetEnabled({Control(FillRed), Control(FillGreen), Control(FillBlue), Control(FillDropper)}, fill);
    const bool trans = Ticked(ControlAs<QCheckBox>(Transparency));
    SetEnabled({Control(TransRed), Control(TransGreen), Control(TransBlue), Control(TransDropper)}, trans);
}

void CImagePropDlg::Refresh()
{
    QByteArray data;
    // With no name, no fetch function or a failed fetch, the previous picture stays on show.
    if (imageName.isEmpty() || !m_fetch || !m_fetch(imageName, source, &data))
        return;
    // Decoded into a local image, so data that cannot be read does not wipe out m_picture.
    QImage loaded;
    if (loaded.loadFromData(data)) {
        m_picture = loaded.convertToFormat(QImage::Format_RGB888);
        m_sample->update();
    }
}

void CImagePropDlg::OnBrowse()
{
    const std::optional<QByteArray> name = BrowseImageName(source, chooseOnServer, this);
    if (!name)
        return;
    // Member and field are both set here, as Refresh fetches by the member and the user sees the
    // field.
    imageName = *name;
    ControlAs<QLineEdit>(ImageName)->setText(FromCp1252(imageName));
    Refresh();
}

bool CImagePropDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Before a picture is loaded the event goes on to the base class and the button paints itself.
    if (watched == m_sample && event->type() == QEvent::Paint && !m_picture.isNull()) {
        QPainter painter(m_sample);
        QImage shown = m_picture;
        if (Ticked(ControlAs<QCheckBox>(Transparency))) {
            int rgb[3];
            for (int i = 0; i < 3; ++i)
                rgb[i] = ControlAs<QLineEdit>(TransRed + i)->text().toInt() % 256;
            const QColor key(rgb[0], rgb[1], rgb[2]);
            // The loaded format has no alpha channel, so the copy needs one before pixels can be
            // made transparent. m_picture itself stays unchanged.
            shown = shown.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (shown.pixelColor(x, y).rgb() == key.rgb())
                        shown.setPixelColor(x, y, Qt::transparent);
        }
        painter.drawImage(m_sample->rect(), shown);
        // Reports the event as handled; otherwise the button would draw itself over the picture.
        return true;
    }
    return PropertyDialog::eventFilter(watched, event);
}

bool CImagePropDlg::OnOK()
{
    // If the base class refuses, the colours and the resolution keep their old values.
    if (!PropertyDialog::OnOK())
        return false;
    transparentColor = JoinColor(m_transRgb);
    fillColor = JoinColor(m_fillRgb);
    // a resolution none of the entries names stays unless another entry
    // is chosen
    if (!m_unlistedResolution || m_resolutionIndex > 0)
        originalRes = ResolutionAt(m_resolutionIndex);
    return true;
}
