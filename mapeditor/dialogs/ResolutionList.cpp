/*
 * Keeps a fixed table of screen resolutions and converts between a combo box, a list index and a
 * size. The table's order is the meaning of an index, so reordering it changes what an index
 * refers to.
 */
#include "ResolutionList.h"

#include <QComboBox>
#include <array>

namespace {

struct Resolution
{
    const char* text;
    int width;
    int height;
};

constexpr std::array<Resolution, 5> kResolutions{{{"640  x 480", 640, 480},
                                                  {"800  x 600", 800, 600},
                                                  {"1024 x 768", 1024, 768},
                                                  {"1152 x 864", 1152, 864},
                                                  {"1280 x 1024", 1280, 1024}}};

} // namespace

void FillResolutionList(QComboBox* combo)
{
    // Clearing first lets a second call refill the list without duplicates.
    combo->clear();
    for (const Resolution& r : kResolutions)
        combo->addItem(QString::fromLatin1(r.text), QPoint(r.width, r.height));
}

int ResolutionIndex(QPoint resolution)
{
    // Both numbers must match exactly: 1024 by 768 gives 2, 1024 by 700 gives -1.
    for (size_t i = 0; i < kResolutions.size(); ++i)
        if (kResolutions[i].width == resolution.x() && kResolutions[i].height == resolution.y())
            return int(i);
    return -1;
}

QPoint ResolutionAt(int index)
{
    // An index of -1 yields the null point, which ResolutionIndex maps back to -1.
    if (index < 0 || index >= int(kResolutions.size()))
        return {};
    return {kResolutions[size_t(index)].width, kResolutions[size_t(index)].height};
}
