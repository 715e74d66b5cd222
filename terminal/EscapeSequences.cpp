// The document's part of the escape sequences: what the stream position,
// the replies and the character output take; the rest changes the terminal
// state.
#include "HalvaneDoc.h"

int CHalvaneDoc::ParseEscapeSequence(const HostToken& sequence)
{
    using K = HostTokenKind;
    switch (sequence.kind) {
    case K::StrayEscape:
        return PutRawByte();
    case K::ScreenFeature:
        Compact();
        SetScreenFeature();
        return 0;
    default:
        break;
    }
    Consume(sequence.length);
    switch (sequence.kind) {
    case K::Identify:
        Send(stationFunction == 1 ? "PX\r" : "PC\r", true);
        return 0;
    case K::GraphicsChar:
        return stationFunction == 2 ? 0 : PutChar(m_terminal.GraphicsCharacter(sequence.code));
    case K::SplitScreenCharacter:
        return PutChar(sequence.code);
    default:
        return m_terminal.Apply(sequence);
    }
}

void CHalvaneDoc::SetScreenFeature()
{
    if (PendingSize() < 3)
        return;
    const unsigned char feature = PendingAt(2);
    Consume(3);
    m_terminal.ApplyScreenFeature(feature);
}
