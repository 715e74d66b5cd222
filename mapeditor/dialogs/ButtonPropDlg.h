#pragma once

#include <QPoint>
#include <array>
#include <functional>
#include <optional>

#include "LvButtonCtrl.h"
#include "PropertyContext.h"
#include "PropertyDialog.h"

class ColorDropper;
class QTabBar;

// "Button Properties": caption, colour and flags of the button, and per
// image state (Up, Down, Focus, Disabled, MouseOver, one tab each) its
// image file, transparency, fill, original resolution, scaling and state
// effect, with a preview of the button.
class CButtonPropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    // Fetches an image file by name from the source (0 map server, 1 the
    // multimedia search path); false when it could not.
    using ImageFetch = std::function<bool(const QByteArray& name, int source, QByteArray* data)>;

    CButtonPropDlg(QWidget* parent, ImageFetch fetch);
    // Browse with the map server as the source picks the image here.
    PropertyContext::ServerChooser chooseOnServer;

    QByteArray caption;
    ColorRef color = 0;
    int bitmapButton = 0;
    int source = -1;
    int upRaised = 1;
    int transparentButton = 0;
    int defaultButton = 0;
    int print = 0;
    int useHighRes = 0;
    int sendMouseOver = 0;
    int hoverTab = 0;
    std::array<QByteArray, kStateCount> fileName;
    std::array<int, kStateCount> transparent{};
    std::array<ColorRef, kStateCount> transColor{};
    std::array<int, kStateCount> fill{};
    std::array<ColorRef, kStateCount> fillColor{};
    std::array<QPoint, kStateCount> originalRes{};
    std::array<int, kStateCount> scaleLarger{};
    std::array<int, kStateCount> scaleSmaller{};
    std::array<int, kStateCount> stateEffect{};

    int CurrentState() const { return m_state; }

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    bool OnCancel() override;

private:
    // the rows of the dialog, top to bottom
    void AddCaptionRow();
    void AddButtonFlags();
    void AddStateTabs();
    void AddImageFileRow();
    void AddImageColorRows();
    void AddScalingRows();
    void AddSample();

    void ChooseTextColor();
    // The colour of the state's picture under the global point, when the
    // point is on the sample.
    std::optional<ColorRef> PreviewColor(QPoint global) const;
    void LoadPage(int state);
    void StorePage(int state);
    void ChangePage(int index);
    void ApplyRules();
    void LoadAllImages();
    void RefreshImage();
    void OnBrowse();
    void OnDeleteImage();
    void ApplyTransparency();
    void ApplyFill();
    bool OwnImage() const;

    ImageFetch m_fetch;
    // the preview's look and the Color button's own
    ButtonLook m_look;
    ButtonLook m_colorLook;
    CLvButtonCtrl* m_sample;
    CLvButtonCtrl* m_colorButton;
    QTabBar* m_tabs;
    std::array<ColorDropper*, 2> m_droppers{};
    int m_state = 0;
    // the page fields of the state on show
    QByteArray m_file;
    int m_transparent = 0;
    int m_transRgb[3] = {};
    int m_fill = 0;
    int m_fillRgb[3] = {};
    int m_scaleLarger = 0;
    int m_scaleSmaller = 0;
    int m_effect = 0;
    int m_resolutionIndex = -1;
};
