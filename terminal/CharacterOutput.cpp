// Character output: one host character at the cursor, and the output watch
// while a map is shown.
#include "HalvaneDoc.h"

#include "SessionEnvironment.h"

int CHalvaneDoc::PutChar(unsigned char c)
{
    if (c == 0)
        return 0; // 0 marks attribute cells; a host NUL writes nothing
    if (mapDoc && m_outputWatch.Feed(char(c)) && m_environment->takeMapDown(*this))
        return 1;
    m_terminal.WriteCharacter(c);
    return 0;
}

int CHalvaneDoc::PutRawByte()
{
    if (PutChar(PendingAt(0)))
        return 1;
    Consume(1);
    return 0;
}
