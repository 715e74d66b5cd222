#pragma once

#include <QBuffer>
#include <QImage>
#include <QRegion>

#include "LvRect.h"

// A picture on a map: an image file fetched by the map after loading
// (unless delayed) or named by the host, with a transparent colour and
// scaling to the object's size. It has no window.
class CLvImage : public CLvRect
{
public:
    CLvImage();

    const char* GetClassName() const override { return "CLvImage"; }
    void SerializeData(Archive& ar) override;
    void Draw(MapDC& dc) override;
    int HitTest(int x, int y) override { return FilledHitTest(x, y); }
    int SetText(const QByteArray& text, int mode) override;
    int SetColors(ColorRef fore, ColorRef back, ColorRef third, int flags) override;
    std::unique_ptr<QBuffer> GetNextImageRequest(QByteArray* name, int* type, int* option) override;
    int OnImageData(std::unique_ptr<QBuffer> file) override;
    void Rescale(int fromX, int fromY, int toX, int toY) override;
    QByteArray GetTypeName() const override { return "Image"; }
    QByteArray GetXmlAttributes() const override;

    const QImage& Picture() const { return bitmap; }

    QByteArray imagename;
    int requestToken = 0;
    int transparency = 0;
    int fillonexpand = 0;
    ColorRef transparentcolor = 0xFFFFFF;
    ColorRef fillcolor = 0;
    int delayload = 0;
    int scalelarger = 1;
    int scalesmaller = 1;
    int usehighres = 0;
    QSize scaledSize{0, 0};
    int awaitingHostImage = 0;

private:
    void BuildRegion(const QRect& clip = {});
    bool ViaHostSession() const;

    QImage bitmap;
    QRegion region;
};

constexpr int kLvImageVersion = 6;
