#pragma once

#include <QByteArray>

class CHalvaneDoc;

// What the login automation adds to host-data processing.
class LoginHook
{
public:
    virtual ~LoginHook() = default;

    // One step of the login script (which 0: prompt step, 1: the 0xF7 step).
    // The step removes the bytes it takes from doc.pendingInput when called
    // for a private byte. Returns 1 when the pass must end.
    virtual int runLoginScript(CHalvaneDoc& doc, int which) = 0;
    // Destroys the login status window and sets the login flags back.
    virtual void endHostWait(CHalvaneDoc& doc) = 0;
    // A password-change prompt for this user name was seen; true arms the
    // automation for it.
    virtual bool acceptPasswordChangeUser(CHalvaneDoc& doc, int kind, const QByteArray& userName) = 0;
    virtual bool statusWindowOpen() const = 0;
    // Shows a line in the login status window with an exclamation beep.
    virtual void showStatusLine(const QByteArray& line) = 0;
};
