#pragma once

#include <QByteArray>
#include <QPoint>

#include "Gdi.h"

// Pieces of the XML text of map objects.

// "&" first, then the double quote, "<", ">" and "'".
QByteArray EscapeXml(const QByteArray& text);

// name="value" and one blank; texts are escaped.
void AppendXmlAttribute(QByteArray& out, const char* name, long long value);
void AppendXmlAttribute(QByteArray& out, const char* name, const QByteArray& text);
// x,y: the form of a resolution.
void AppendXmlAttribute(QByteArray& out, const char* name, const QPoint& point);

// The font child element of a LOGFONT.
QByteArray FontXmlElement(const LogFont& font);

// One object as its element: "\t\t<type attributes>\n", the child elements,
// "\t\t</type>\n".
class CLvObject;
QByteArray ObjectXmlElement(const CLvObject& object);
