#pragma once

#include "AttributeTables.h"
#include "ScreenPainter.h"

#include <QRect>
#include <QRegion>

// One paint pass over the screen: what it paints, for the canvas or a
// printer, and what it touched.
struct ScreenPainter::DrawPass
{
    bool printing = false;
    bool full = false;
    const AttributeStyleTable* styles = nullptr;
    CellFlags changed{};
    CellFlags formatted{};
    QRegion dirty;
    // The first hot spot over each cell (-1: none), for this pass.
    std::array<short, ScreenModel::CellCount> hotSpotAt;
    // The pixels each row's runs touched; they join dirty at the end.
    std::array<QRect, ScreenModel::MaxRows> rowDirty;
    int offset = 0;
    int clientWidth = 0;
    bool blinkSeen = false;
};
