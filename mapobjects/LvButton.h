#pragma once

#include <QBuffer>
#include <QPointer>
#include <array>
#include <memory>

#include "LvButtonCtrl.h"
#include "LvRect.h"

// The push button of a map: a text button or a bitmap button with five
// state pictures fetched through the map; a click is reported to the host
// and the button takes part in the map's default-button handling.
class CLvButton : public CLvRect
{
public:
    CLvButton();
    ~CLvButton() override;

    const char* GetClassName() const override { return "CLvButton"; }
    int Create(IMapView* view, int visible) override;
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    void DrawToDC(MapDC& dc) override { Draw(dc); }
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    int SetColors(ColorRef fore, ColorRef back, ColorRef third, int flags) override;
    int GetColors(ColorRef* fore, ColorRef* back, ColorRef* third) override;
    std::unique_ptr<QBuffer> GetNextImageRequest(QByteArray* name, int* type, int* option) override;
    int OnImageData(std::unique_ptr<QBuffer> file) override;
    void Rescale(int fromX, int fromY, int toX, int toY) override;
    QByteArray GetDescription() override;
    void SetAccess(int level) override;
    int SetMouseOver(int state) override;
    QByteArray GetTypeName() const override { return "Button"; }
    QByteArray GetXmlAttributes() const override;
    QByteArray GetXmlElements() const override;

    void SetDefault(int on);
    CLvButtonCtrl* Control() const { return ctrl; }

    QByteArray caption = "Button";
    int nextImage = -1;
    int pendingImages = 0;
    std::array<QByteArray, kStateCount> imageFiles;
    std::array<std::unique_ptr<QBuffer>, kStateCount> imageData;
    std::array<int, kStateCount> scalelarger{1, 1, 1, 1, 1};
    std::array<int, kStateCount> scalesmaller{1, 1, 1, 1, 1};
    std::array<QPoint, kStateCount> originalres{};
    int usehighres = 0;
    int sendmouseover = 0;
    QSize scaledSize{0, 0};
    ButtonLook look;

private:
    void dropImageData();
    // The button's own record, in the format's order; reading takes any
    // version, older ones leave the newer settings at their defaults.
    void StoreButtonRecord(Archive& ar) const;
    void LoadButtonRecord(Archive& ar);
    // The files handed out by GetNextImageRequest, by picture (identity only).
    std::array<const QBuffer*, kStateCount> requested{};
    QPointer<CLvButtonCtrl> ctrl;
};

constexpr int kLvButtonVersion = 17;
