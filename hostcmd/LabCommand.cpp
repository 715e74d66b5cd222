#include "LabCommand.h"

namespace LabCommand {

bool IsDelimited(unsigned char subCommand)
{
    switch (subCommand) {
    case 0xE6: case 0xEF: case 0xF2: case 0xF4: case 0xF8: return true;
    default: return false;
    }
}

bool IsKnown(unsigned char subCommand)
{
    switch (subCommand) {
    case 0xE6: case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0xED: case 0xEF: case 0xF0:
    case 0xF1: case 0xF2: case 0xF3: case 0xF4: case 0xF6: case 0xF7: case 0xF8: case 0xF9:
    case 0xFA:
        return true;
    default:
        return false;
    }
}

Step Parse(const QByteArray& pending)
{
    Step step;
    if (pending.size() < 2)
        return step;
    step.subCommand = static_cast<unsigned char>(pending[1]);
    if (!IsKnown(step.subCommand)) {
        step.kind = Step::Unknown;
        step.consumed = 1;
        return step;
    }
    if (!IsDelimited(step.subCommand)) {
        step.kind = Step::Command;
        step.consumed = 2;
        return step;
    }
    const qsizetype end = pending.indexOf(char(step.subCommand), 2);
    if ((end < 0 ? pending.size() : end) - 2 > MaxText) {
        step.kind = Step::TooLong;
        step.consumed = 2;
        return step;
    }
    if (end < 0)
        return step;
    step.kind = Step::Command;
    step.text = pending.mid(2, end - 2);
    step.consumed = end + 1;
    return step;
}

} // namespace LabCommand
