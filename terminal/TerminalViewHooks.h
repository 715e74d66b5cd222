#pragma once

// What the emulation asks of the terminal view. A document without view
// uses the defaults.
class TerminalViewHooks
{
public:
    virtual ~TerminalViewHooks() = default;

    // A cell of this attribute is hot (its border style is raised or etched).
    virtual bool isHotAttribute(unsigned char /*code*/) const { return false; }
    // Equal foreground, background and border in the view's table.
    virtual bool sameAttributeClass(unsigned char a, unsigned char b) const { return a == b; }
    // Local programs the view waits for; host data is held meanwhile.
    virtual int runningProgramCount() const { return 0; }
    // After each processing step: the view ends its echo wait when the
    // cursor stands at its echo position.
    virtual void cursorStepped(int /*col*/, int /*row*/) {}
};
