#pragma once

#include <QByteArray>

class EditDocument;

// The map as XML text: the declaration, the map element with the header's
// attributes, one element per object in list order, and the end tag.
QByteArray WriteMapXml(const EditDocument& document);
