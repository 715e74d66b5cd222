#pragma once

#include <QByteArray>

class CHalvaneDoc;

// The handler of one or more command-block codes. It receives the code (for
// handlers that serve several) and the argument; its result becomes the
// dispatcher's (nonzero ends the processing pass at once).
class HostCommandRoutine
{
public:
    virtual ~HostCommandRoutine() = default;
    virtual int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) = 0;
};
