/*
 * Builds the map's XML by appending to one byte array, from the declaration to the end tag. Two
 * Attribute overloads write numbers in decimal and pass text through EscapeXml. Neither adds a
 * space, so WriteMapXml must put a separator between calls. The objects' elements come ready made
 * from ObjectXmlElement and are added as they are.
 */
#include "MapXmlWriter.h"

#include "EditDocument.h"
#include "LvObject.h"
#include "ObjectXml.h"

namespace {

void Attribute(QByteArray& out, const char* name, long long value)
{
    out += name + QByteArrayLiteral("=\"") + QByteArray::number(value) + '"';
}

void Attribute(QByteArray& out, const char* name, const QByteArray& text)
{
    out += name + QByteArrayLiteral("=\"") + EscapeXml(text) + '"';
}

} // namespace

QByteArray WriteMapXml(const EditDocument& document)
{
    const MapHeader& h = document.Header();
    // The length is bounded by the array, so a face name that fills it without a terminator is not
    // read past its end.
    const QByteArray face(h.mapFont.faceName, qstrnlen(h.mapFont.faceName, sizeof h.mapFont.faceName));
    QByteArray out = "<?xml version=\"1.0\" ?>\n\t<map ";
    Attribute(out, "version", 10);
    out += ' ';
    Attribute(out, "description", h.view.description);
    out += ' ';
    Attribute(out, "appcode", h.appcode);
    out += ' ';
    Attribute(out, "custcode", h.custcode);
    out += ' ';
    Attribute(out, "torv", h.torv);
    out += ' ';
    Attribute(out, "left", h.mapRect.left);
    out += ' ';
    Attribute(out, "top", h.mapRect.top);
    out += ' ';
    Attribute(out, "right", h.mapRect.right);
    out += ' ';
    Attribute(out, "bottom", h.mapRect.bottom);
    out += ' ';
    // The attribute name differs from the field's: alignment carries centreVertically, as defcolor
    // below carries the background colour index.
    Attribute(out, "alignment", h.view.centreVertically);
    out += ' ';
    Attribute(out, "fontname", face);
    out += ' ';
    Attribute(out, "fontwidth", h.mapFont.width);
    out += ' ';
    Attribute(out, "fontheight", h.mapFont.height);
    out += ' ';
    Attribute(out, "defcolor", h.view.backgroundColorIndex);
    out += ' ';
    // The cast selects the number overload, so the colour is written in decimal.
    Attribute(out, "background", (long long)h.view.backgroundColor);
    out += ' ';
    Attribute(out, "helpoption", h.helpoption);
    out += ' ';
    Attribute(out, "helpserver", h.helpserver);
    // This gap is a space and a tab; XML takes either as white space between attributes.
    out += " \t";
    Attribute(out, "printoption", h.printoption);
    out += ' ';
    Attribute(out, "notifyfocus", h.notifyfocus);
    out += ' ';
    Attribute(out, "scrollbars", h.scrollbars);
    out += ' ';
    Attribute(out, "savePS", h.savePS);
    out += ' ';
    Attribute(out, "psfile", h.psfile);
    out += ">\n";
    for (const auto& object : document.Objects())
        out += ObjectXmlElement(*object);
    out += "\t</map>";
    return out;
}
