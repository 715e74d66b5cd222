#pragma once

#include <QImage>
#include <QPoint>
#include <array>
#include <functional>

#include "PropertyContext.h"
#include "PropertyDialog.h"

class ColorDropper;
class QPushButton;

// "Image Properties": the image file and where it comes from, its
// transparency, original resolution, scaling and fill, the click events,
// printing and loading options, with a preview.
class CImagePropDlg : public PropertyDialog
{
    Q_OBJECT
public:
    using ImageFetch = std::function<bool(const QByteArray& name, int source, QByteArray* data)>;
    CImagePropDlg(QWidget* parent, ImageFetch fetch);
    // Browse with the map server as the source picks the image here.
    PropertyContext::ServerChooser chooseOnServer;

    QByteArray imageName;
    int source = 0;
    int transparency = 0;
    ColorRef transparentColor = 0xFFFFFF;
    QPoint originalRes{800, 600};
    int scaleLarger = 0;
    int fillOnExpand = 0;
    ColorRef fillColor = 0;
    int scaleSmaller = 0;
    int useHighRes = 0;
    int leftClick = 0;
    int rightClick = 0;
    int print = 0;
    int delayLoad = 0;
    int checkServer = 0;

    const QImage& Preview() const { return m_picture; }

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    bool OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void OnBrowse();
    void ApplyRules();

    ImageFetch m_fetch;
    QImage m_picture;
    QPushButton* m_sample;
    std::array<ColorDropper*, 2> m_droppers{};
    int m_transRgb[3] = {};
    int m_fillRgb[3] = {};
    int m_resolutionIndex = 0;
    // the stored resolution is none of the list's: the first entry shows
    bool m_unlistedResolution = false;
};
