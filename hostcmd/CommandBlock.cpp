/*
 * Splits a command block in two phases: Parse describes the next step without changing the buffer,
 * and Take then removes that step from the same buffer.
 */
#include "CommandBlock.h"

namespace CommandBlock {

Step Parse(const QByteArray& pending)
{
    Step step;
    if (pending.size() < 2)
        return step;
    const char code = pending[1];
    if (static_cast<unsigned char>(code) == Lead) {
        step.kind = Step::BlockEnd;
        step.code = Lead;
        step.length = 1;
        return step;
    }
    // The code byte also ends its argument: for lead, 'A', "xy", 'A' the close is at 4, the
    // argument is "xy" and the length 4. Take removes those four bytes and leaves the lead in
    // front for the next command.
    const qsizetype close = pending.indexOf(code, 2);
    if (close < 0)
        return step;
    step.kind = Step::Command;
    step.code = static_cast<unsigned char>(code);
    step.argument = pending.mid(2, close - 2);
    step.length = close;
    return step;
}

void Take(QByteArray& pending, const Step& step)
{
    switch (step.kind) {
    case Step::Incomplete:
        return;
    case Step::BlockEnd:
        pending.remove(0, 2);
        return;
    case Step::Command:
        pending.remove(1, step.length);
        return;
    }
}

} // namespace CommandBlock
