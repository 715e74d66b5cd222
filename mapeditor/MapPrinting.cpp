/*
 * Draws a document's objects for printing and fits them to a page. PaintMapPage sets the painter's
 * scale and shift, then calls PaintPrintedObjects, which draws in map coordinates. Hover state and
 * empty text are changed on the live objects for the drawing, and both are put back before the
 * next object is handled.
 */
#include "MapPrinting.h"

#include <QPainter>

#include "DesignLook.h"
#include "EditDocument.h"
#include "LvText.h"
#include "MapPageScaling.h"
#include "PostScriptWriter.h"

namespace {

// Empty text areas print their object number for the duration of the
// drawing.
class ObjectNumberMarker
{
public:
    explicit ObjectNumberMarker(CLvObject& object) : m_text(dynamic_cast<CLvText*>(&object))
    {
        // A null m_text tells the destructor that there is nothing to undo, so other objects and
        // filled texts stay untouched.
        if (!m_text || !m_text->text.isEmpty()) {
            m_text = nullptr;
            return;
        }
        m_hadText = m_text->hastext;
        // The ID is padded with zeros to five digits: 42 prints as 00042.
        m_text->text = "TORVNMOBJECTID=" + QByteArray::number(object.ID).rightJustified(5, '0');
        m_text->hastext = 1;
    }
    ~ObjectNumberMarker()
    {
        if (!m_text)
            return;
        m_text->text.clear();
        m_text->hastext = m_hadText;
    }
    ObjectNumberMarker(const ObjectNumberMarker&) = delete;
    ObjectNumberMarker& operator=(const ObjectNumberMarker&) = delete;

private:
    CLvText* m_text;
    int m_hadText = 0;
};

} // namespace

void PaintPrintedObjects(QPainter& painter, const EditDocument& document)
{
    MapDC dc{painter, true};
    for (const auto& object : document.Objects()) {
        if (!object->IsVisible() || !object->GetPrintOption() || !object->GetPageVisible())
            continue;
        const ObjectNumberMarker marker(*object);
        const int hovered = object->mouseOverState;
        object->mouseOverState = 0;
        DrawDesignLook(*object, dc, document.Pages());
        object->mouseOverState = hovered;
    }
}

void PaintMapPage(QPainter& painter, const EditDocument& document, QSize client, QSizeF page,
                  double dotsPerPoint)
{
    const MapPageMapping mapping =
        MapPageScaling(DocumentPrintGeometry(document, client), page.toSize());
    // A window without width scales by 1, and one without height takes the horizontal scale, which
    // avoids dividing by zero.
    const double sx = mapping.window.width() > 0 ? double(mapping.viewport.width()) / mapping.window.width() : 1.0;
    const double sy = mapping.window.height() > 0 ? double(mapping.viewport.height()) / mapping.window.height() : sx;
    painter.save();
    painter.scale(dotsPerPoint * sx, dotsPerPoint * sy);
    // The painter applies the last call to a point first: with origin 10 and a total scale of 2,
    // map x 15 shifts to 5 and lands at 10.
    painter.translate(-mapping.origin);
    PaintPrintedObjects(painter, document);
    painter.restore();
}
