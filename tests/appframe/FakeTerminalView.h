#pragma once

#include "FrameViewInterface.h"

#include <HalvaneDoc.h>

#include <QList>
#include <QWidget>

// A view for the frame: the grid is what the test says, columns come from
// the document, and every font recalculation is recorded.
class FakeTerminalView : public QWidget, public FrameViewInterface
{
public:
    explicit FakeTerminalView(const CHalvaneDoc& doc) : m_doc(doc) {}

    QSize gridPixelSize() const override { return grid; }
    int columns() const override { return m_doc.screen.screenCols; }
    bool isKeyboardLocked() const override { return locked; }
    bool isSecureSession() const override { return secure; }
    void recalcFont(bool fitToWindow) override { recalcCalls.append(fitToWindow); }

    QSize grid{640, 400};
    bool locked = false;
    bool secure = false;
    QList<bool> recalcCalls;

private:
    const CHalvaneDoc& m_doc;
};
