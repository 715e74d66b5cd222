#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

// One page of a scanned document.
struct ScanPage
{
    quint64 id = 0;        // identity within the process, for size results
    qint32 reserved = 0;   // stored and read back, not used
    int sizeIndex = 0;
    int colourMode = 0;    // 0 black and white, 1 grey, 2 colour
    int zoom = 100;        // display and output scale in percent, 20 to 200
    int initialZoom = 100;
    int resolution = 100;  // dots per inch at scanning
    int sharpness = 0;     // adjustments -1000 to 1000, 0 = none
    int brightness = 0;
    int contrast = 0;
    quint32 compressedSize = 0; // bytes of the stored image, 0 until computed
    QRect crop;            // selection in view coordinates at the page's zoom
    QImage bitmap;         // as received, changed only by rotating and cropping
};
