/*
 * Assembles XML text by appending to byte arrays. The attribute helpers end in a blank, so calls
 * can follow one another without separators; text passes through EscapeXml, while numbers and
 * points go in as they are. An object supplies its own type name, attributes and child elements,
 * and ObjectXmlElement puts the tags around them.
 */
#include "ObjectXml.h"

#include "LvObject.h"

QByteArray EscapeXml(const QByteArray& text)
{
    QByteArray out = text;
    // The ampersand must go first, because the later replacements insert ampersands: done last, it
    // would turn "&lt;" into "&amp;lt;".
    out.replace("&", "&amp;");
    out.replace("\"", "&quot;");
    out.replace("<", "&lt;");
    out.replace(">", "&gt;");
    out.replace("'", "&apos;");
    return out;
}

void AppendXmlAttribute(QByteArray& out, const char* name, long long value)
{
    out += name;
    out += "=\"";
    out += QByteArray::number(value);
    out += "\" ";
}

void AppendXmlAttribute(QByteArray& out, const char* name, const QByteArray& text)
{
    out += name;
    out += "=\"";
    out += EscapeXml(text);
    out += "\" ";
}

void AppendXmlAttribute(QByteArray& out, const char* name, const QPoint& point)
{
    out += name;
    out += "=\"";
    out += QByteArray::number(point.x()) + ',' + QByteArray::number(point.y());
    out += "\" ";
}

QByteArray FontXmlElement(const LogFont& f)
{
    QByteArray out = "\t\t\t<font ";
    AppendXmlAttribute(out, "height", f.height);
    AppendXmlAttribute(out, "width", f.width);
    AppendXmlAttribute(out, "escapement", f.escapement);
    AppendXmlAttribute(out, "orientation", f.orientation);
    AppendXmlAttribute(out, "weight", f.weight);
    AppendXmlAttribute(out, "italic", f.italic);
    AppendXmlAttribute(out, "underline", f.underline);
    AppendXmlAttribute(out, "strikeout", f.strikeOut);
    AppendXmlAttribute(out, "charset", f.charSet);
    AppendXmlAttribute(out, "outprecision", f.outPrecision);
    AppendXmlAttribute(out, "quality", f.quality);
    AppendXmlAttribute(out, "pitchandfamily", f.pitchAndFamily);
    // The face name is escaped like every other name: a stored face may hold
    // any byte.
    out += "facename=\"";
    // A name that fills the whole array has no terminating zero, so the length is bounded by the
    // array's size.
    out += EscapeXml(QByteArray(f.faceName, int(qstrnlen(f.faceName, sizeof f.faceName))));
    out += "\">\n</font>\n";
    return out;
}

QByteArray ObjectXmlElement(const CLvObject& object)
{
    const QByteArray type = object.GetTypeName();
    return "\t\t<" + type + " " + object.GetXmlAttributes() + ">\n" + object.GetXmlElements()
        + "\t\t</" + type + ">\n";
}
