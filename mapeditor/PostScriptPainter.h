#pragma once

#include <QPaintDevice>
#include <memory>

class PostScriptWriter;

// A paint device whose painter writes PostScript: what an object draws
// through a QPainter (fills, outlines, lines, curves, text and pictures)
// goes into the writer in map coordinates, text as text, so that the page
// shows every object as the screen does and its words can be searched.
class PostScriptCanvas : public QPaintDevice
{
public:
    // size: the map area the painter may cover.
    PostScriptCanvas(PostScriptWriter& writer, QSize size);
    ~PostScriptCanvas() override;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> m_engine;
    QSize m_size;
};
