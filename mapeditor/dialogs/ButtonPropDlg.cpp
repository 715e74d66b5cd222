/*
 * Edits a button's settings with one set of page controls shared by all image states. Data takes
 * two hops: LoadPage copies a state's array slots into the page members and UpdateData(false)
 * shows them; UpdateData(true) reads the controls back and StorePage puts them into the slots.
 * m_state names the state on show and must change between the store and the load. The preview runs
 * beside this: handlers write to m_look directly, and ApplyRules enables controls by the boxes
 * ticked and by whether the state has its own image.
 */
#include "ButtonPropDlg.h"
#include "ResolutionList.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "ColorDropper.h"
#include "ControlIds.h"
#include "Cp1252.h"
#include "ImageBrowse.h"
#include "MessageBox.h"
#include "SystemPickers.h"

using namespace ControlId;

CButtonPropDlg::CButtonPropDlg(QWidget* parent, ImageFetch fetch)
    : PropertyDialog(2143, QStringLiteral("Button Properties"), parent), m_fetch(std::move(fetch))
{
    CommonLayout layout;
    layout.position = NumberRule::Between(0, 10000);
    layout.size = NumberRule::Between(2, 9999);
    layout.heightId = TallHeight;
    AddCommonBlock(layout);
    AddCaptionRow();
    AddImageSourceRow(QStringLiteral("Get images from"), &source, [this] { LoadAllImages(); });
    AddButtonFlags();
    AddStateTabs();
    AddImageFileRow();
    AddImageColorRows();
    AddScalingRows();
    AddSample();
    // Connected last because adding the first tab already emits currentChanged, and ChangePage
    // uses controls such as m_sample that later rows create.
    connect(m_tabs, &QTabBar::currentChanged, this, &CButtonPropDlg::ChangePage);
}

void CButtonPropDlg::AddCaptionRow()
{
    QBoxLayout* row = AddRow();
    QLineEdit* captionEdit = NewEdit(Caption, row, QStringLiteral("Caption"));
    BindText(captionEdit, &caption);
    DescribeOnLeave(captionEdit, &caption, true);
    m_colorButton = AddControl(ColorButton, new CLvButtonCtrl(m_colorLook, this));
    m_colorButton->setText(QStringLiteral("Color"));
    m_colorButton->setMinimumSize(60, 24);
    row->addWidget(m_colorButton);
    connect(m_colorButton, &QAbstractButton::clicked, this, &CButtonPropDlg::ChooseTextColor);
    BindCheck(NewCheck(BitmapButton, QStringLiteral("Bitmap button"), row), &bitmapButton);
}

void CButtonPropDlg::ChooseTextColor()
{
    if (const auto chosen = Pickers().chooseColor(color, this)) {
        color = *chosen;
        m_colorLook.textColor = color;
        m_colorButton->update();
    }
}

void CButtonPropDlg::AddButtonFlags()
{
    QBoxLayout* row = AddRow();
    BindCheck(NewCheck(UpRaised, QStringLiteral("Up button raised"), row), &upRaised);
    BindCheck(NewCheck(TransparentButton, QStringLiteral("Transparent"), row), &transparentButton);
    BindCheck(NewCheck(DefaultButton, QStringLiteral("Default button"), row), &defaultButton);
    BindCheck(NewCheck(Print, QStringLiteral("Print"), row), &print);
    row = AddRow();
    BindCheck(NewCheck(UseHighRes, QStringLiteral("Use different image for higher resolutions"), row),
              &useHighRes);
    BindCheck(NewCheck(SendMouseOver, QStringLiteral("Send Mouse Over Event"), row), &sendMouseOver);
    BindCheck(NewCheck(HoverTab, QStringLiteral("Tab In Hover Event"), row), &hoverTab);
}

void CButtonPropDlg::AddStateTabs()
{
    m_tabs = AddControl(TabControl, new QTabBar(this));
    // The tab index serves as the state index into the per-state arrays, so the titles must stay
    // in the order of those arrays.
    for (const char* title : {"Up", "Down", "Focus", "Disabled", "MouseOver"})
        m_tabs->addTab(QString::fromLatin1(title));
    Body()->addWidget(m_tabs);
}

void CButtonPropDlg::AddImageFileRow()
{
    QBoxLayout* row = AddRow();
    QLineEdit* name = NewEdit(ImageName, row);
    // Read-only, so the user can change the name only through Browse and Delete, which set m_file
    // themselves.
    name->setReadOnly(true);
    BindText(name, &m_file);
    connect(NewButton(Browse, QStringLiteral("Browse..."), row), &QPushButton::clicked, this,
            &CButtonPropDlg::OnBrowse);
    connect(NewButton(Refresh, QStringLiteral("Refresh"), row), &QPushButton::clicked, this,
            &CButtonPropDlg::RefreshImage);
    connect(NewButton(DeleteImage, QStringLiteral("Delete"), row), &QPushButton::clicked, this,
            &CButtonPropDlg::OnDeleteImage);
}

void CButtonPropDlg::AddImageColorRows()
{
    const PickedColorRow trans = AddPickedColorRow(Transparency, QStringLiteral("Transparency"),
                                                   &m_transparent, TransRed, m_transRgb, TransDropper, AddRow());
    // textEdited and clicked fire for the user's input only, not for setText or setChecked, so
    // showing another page does not run the handlers.
    for (QLineEdit* part : trans.fields)
        connect(part, &QLineEdit::textEdited, this, &CButtonPropDlg::ApplyTransparency);
    connect(trans.box, &QCheckBox::clicked, this, &CButtonPropDlg::ApplyTransparency);
    const PickedColorRow fillRow =
        AddPickedColorRow(FillWith, QStringLiteral("Fill with"), &m_fill, FillRed, m_fillRgb, FillDropper, AddRow());
    connect(fillRow.box, &QCheckBox::clicked, this, &CButtonPropDlg::ApplyRules);
    auto allowed = [this] { return Ticked(ControlAs<QCheckBox>(BitmapButton)); };
    auto preview = [this](QPoint global) { return PreviewColor(global); };
    m_droppers[0] = new ColorDropper(this, trans.dropper, trans.fields,
                                     {preview, allowed, [this] { ApplyTransparency(); }});
    m_droppers[1] = new ColorDropper(this, fillRow.dropper, fillRow.fields,
                                     {preview, allowed, [this] { ApplyFill(); }});
}

// Reads the pixel from the state's picture rather than from the screen, taking the picture's top
// left as the sample's. The point must lie inside both: on a 120 by 48 sample with a 40 by 20
// picture, local (50, 10) gives nothing, and so does a state with no picture.
std::optional<ColorRef> CButtonPropDlg::PreviewColor(QPoint global) const
{
    const QImage& picture = m_look.bitmaps[size_t(m_state)];
    const QPoint local = m_sample->mapFromGlobal(global);
    if (!m_sample->rect().contains(local) || !picture.rect().contains(local))
        return std::nullopt;
    return FromQColor(picture.pixelColor(local));
}

void CButtonPropDlg::AddScalingRows()
{
    AddResolutionRow(&m_resolutionIndex, &m_scaleLarger, [this] { ApplyRules(); });
    QBoxLayout* row = AddRow();
    BindRadios({NewRadio(Clip, QStringLiteral("Clip"), row),
                NewRadio(ScaleSmaller, QStringLiteral("Scale to smaller resolution"), row)},
               &m_scaleSmaller);
    QCheckBox* effect =
        NewCheck(ControlId::StateEffect, QStringLiteral("Generate state effect (raised, sunken, etc.)"), row);
    BindCheck(effect, &m_effect);
    connect(effect, &QCheckBox::clicked, this, [this](bool on) {
        m_look.drawborders[size_t(m_state)] = on;
        // ApplyRules has to come after this, because it reads the look's derived flags.
        m_look.DeriveMissing();
        ApplyRules();
        m_sample->update();
    });
}

void CButtonPropDlg::AddSample()
{
    m_sample = AddControl(ButtonSample, new CLvButtonCtrl(m_look, this));
    m_sample->setText(QStringLiteral("Sample"));
    m_sample->setMinimumSize(120, 48);
    Body()->addWidget(m_sample);

    connect(ControlAs<QCheckBox>(BitmapButton), &QCheckBox::clicked, this, [this](bool on) {
        m_look.bitmapbutton = on;
        ApplyRules();
        m_sample->update();
    });
    connect(ControlAs<QCheckBox>(UpRaised), &QCheckBox::clicked, this, [this](bool on) {
        m_look.upraised = on;
        m_sample->update();
    });
}

void CButtonPropDlg::LoadPage(int state)
{
    const auto s = size_t(state);
    m_file = fileName[s];
    m_transparent = transparent[s];
    SplitColor(transColor[s], m_transRgb);
    m_fill = fill[s];
    SplitColor(fillColor[s], m_fillRgb);
    m_scaleLarger = scaleLarger[s];
    m_scaleSmaller = scaleSmaller[s];
    m_effect = stateEffect[s];
    m_resolutionIndex = ResolutionIndex(originalRes[s]);
}

// Needs page members that UpdateData(true) has refreshed, and writes only the slots of the given
// state.
void CButtonPropDlg::StorePage(int state)
{
    const auto s = size_t(state);
    fileName[s] = m_file;
    transparent[s] = m_transparent;
    transColor[s] = JoinColor(m_transRgb);
    fill[s] = m_fill;
    fillColor[s] = JoinColor(m_fillRgb);
    // A negative index means no list entry is selected; the state then keeps its stored
    // resolution.
    if (m_resolutionIndex >= 0)
        originalRes[s] = ResolutionAt(m_resolutionIndex);
    stateEffect[s] = m_effect;
    scaleLarger[s] = m_scaleLarger;
    scaleSmaller[s] = m_scaleSmaller;
}

void CButtonPropDlg::OnInitDialog()
{
    m_state = 0;
    // Filled before the base class runs, since the controls are bound to these page members and
    // not to the arrays.
    LoadPage(0);
    PropertyDialog::OnInitDialog();
    {
        // If another tab were current, setting the index would otherwise run ChangePage in the
        // middle of the set-up.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    for (size_t i = 0; i < kStateCount; ++i) {
        m_look.transparent[i] = transparent[i];
        m_look.transcolor[i] = transColor[i];
        m_look.filltransparency[i] = fill[i];
        m_look.fillcolor[i] = fillColor[i];
        m_look.drawborders[i] = stateEffect[i];
    }
    m_look.upraised = upRaised;
    m_look.bitmapbutton = bitmapButton;
    m_look.textColor = color;
    m_look.forcedState = 0;
    m_colorLook.textColor = color;
    m_colorButton->update();
    // The images load once the settings above are in m_look, and ApplyRules follows because
    // OwnImage reads the look's derived flags.
    LoadAllImages();
    ApplyRules();
}

// Going from Up to Focus, the controls are read and stored in slot 0, then slot 2 is loaded and
// shown. Input that fails UpdateData keeps the old page: the tab is set back with signals blocked,
// so that this does not call ChangePage again.
void CButtonPropDlg::ChangePage(int index)
{
    if (!UpdateData(true)) {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(m_state);
        return;
    }
    StorePage(m_state);
    m_state = index;
    LoadPage(index);
    UpdateData(false);
    m_look.forcedState = index;
    ApplyRules();
    m_sample->update();
}

bool CButtonPropDlg::OwnImage() const
{
    return !m_look.derived[size_t(m_state)];
}

// Most image controls need Bitmap button ticked and a picture that is not derived; Fill with needs
// Expand as well, and the colour fields need their own box ticked. A derived state thus still
// offers Browse, but not Delete, scaling or transparency. The controls themselves are read here,
// so no UpdateData is needed first.
void CButtonPropDlg::ApplyRules()
{
    const bool b = Ticked(ControlAs<QCheckBox>(BitmapButton));
    const bool own = b && OwnImage();
    const bool expand = Ticked(ControlAs<QRadioButton>(Expand));
    // These belong to a text button, so they follow the box the other way round.
    SetEnabled({Control(Caption), Control(ColorButton), Control(TransparentButton)}, !b);
    SetEnabled({Control(SourceServer), Control(SourceSearchPath), Control(TabControl), Control(ImageName),
                Control(ButtonSample), Control(Browse), Control(Refresh), Control(ControlId::StateEffect),
                Control(UseHighRes)},
               b);
    SetEnabled({Control(DeleteImage), Control(OriginalRes), Control(Expand), Control(ScaleLarger),
                Control(Clip), Control(ScaleSmaller), Control(Transparency)},
               own);
    Control(FillWith)->setEnabled(own && expand);
    const bool fillFields = own && expand && Ticked(ControlAs<QCheckBox>(FillWith));
    SetEnabled({Control(FillRed), Control(FillGreen), Control(FillBlue), Control(FillDropper)}, fillFields);
    const bool transFields = own && Ticked(ControlAs<QCheckBox>(Transparency));
    SetEnabled({Control(TransRed), Control(TransGreen), Control(TransBlue), Control(TransDropper)},
               transFields);
}

void CButtonPropDlg::ApplyTransparency()
{
    int rgb[3];
    // The ids of red, green and blue must be consecutive. toInt gives 0 for empty text, and 300
    // becomes 44.
    for (int i = 0; i < 3; ++i)
        rgb[i] = ControlAs<QLineEdit>(TransRed + i)->text().toInt() % 256;
    const auto s = size_t(m_state);
    m_look.transparent[s] = Ticked(ControlAs<QCheckBox>(Transparency));
    m_look.transcolor[s] = JoinColor(rgb);
    m_sample->update();
    ApplyRules();
}

void CButtonPropDlg::ApplyFill()
{
    int rgb[3];
    // The mask keeps each part within 0..255 even for a negative number: -1 becomes 255.
    for (int i = 0; i < 3; ++i)
        rgb[i] = ControlAs<QLineEdit>(FillRed + i)->text().toInt() & 0xFF;
    const auto s = size_t(m_state);
    m_look.filltransparency[s] = Ticked(ControlAs<QCheckBox>(FillWith));
    m_look.fillcolor[s] = JoinColor(rgb);
    m_sample->update();
}

// Hands LoadBitmaps one file per state, null where the name is empty, there is no fetch function
// or the fetch fails.
void CButtonPropDlg::LoadAllImages()
{
    // The buffers refer to these byte arrays, so data is declared first and outlives them.
    std::array<QByteArray, kStateCount> data;
    std::array<std::unique_ptr<QBuffer>, kStateCount> buffers;
    std::array<QBuffer*, kStateCount> files{};
    for (size_t i = 0; i < kStateCount; ++i) {
        // The state on show may have a name not yet stored in its slot, so the page member counts.
        const QByteArray& name = i == size_t(m_state) ? m_file : fileName[i];
        if (name.isEmpty() || !m_fetch || !m_fetch(name, source, &data[i]))
            continue;
        buffers[i] = std::make_unique<QBuffer>(&data[i]);
        files[i] = buffers[i].get();
    }
    m_look.LoadBitmaps(files);
    m_sample->update();
}

void CButtonPropDlg::RefreshImage()
{
    // Only the file name is stored ahead of a page change; the other fields wait for StorePage.
    fileName[size_t(m_state)] = m_file;
    LoadAllImages();
    ApplyRules();
}

void CButtonPropDlg::OnBrowse()
{
    const std::optional<QByteArray> name = BrowseImageName(source, chooseOnServer, this);
    if (!name)
        return;
    m_file = *name;
    // Sets this one field directly; UpdateData(false) would also rewrite the other controls from
    // members not yet refreshed.
    ControlAs<QLineEdit>(ImageName)->setText(FromCp1252(m_file));
    RefreshImage();
}

void CButtonPropDlg::OnDeleteImage()
{
    m_file.clear();
    ControlAs<QLineEdit>(ImageName)->clear();
    RefreshImage();
}

bool CButtonPropDlg::OnOK()
{
    // The base class goes first: if it refuses, nothing is stored. The other states were stored
    // when their tabs were left, so only the one on show remains.
    if (!PropertyDialog::OnOK())
        return false;
    StorePage(m_state);
    return true;
}

bool CButtonPropDlg::OnCancel()
{
    // Cancel or Escape first ends a colour pick
    for (ColorDropper* dropper : m_droppers)
        if (dropper->Picking()) {
            dropper->Cancel();
            return false;
        }
    return true;
}
