/*
 * Splits lab commands off the front of the host stream. Parse only reads: it reports the command
 * found and the bytes it covers, and the caller removes them.
 */
#include "LabCommand.h"

namespace LabCommand {

bool IsDelimited(unsigned char subCommand)
{
    switch (subCommand) {
    case Probe: case WriteToInstrument: case PortSettings: case RunLocalCommand: case Concatenate:
        return true;
    default:
        return false;
    }
}

bool IsKnown(unsigned char subCommand)
{
    switch (subCommand) {
    case Probe: case CaptureOff: case CaptureOn: case PassThroughOff: case DialScript:
    case ReopenPort: case WriteToInstrument: case ClosePort: case OpenPort: case PortSettings:
    case ReadCardLabels: case RunLocalCommand: case InitCard: case DeleteFileList:
    case Concatenate: case PassThroughOn: case Acknowledge:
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
    // The text starts at index 2. For lead, 0xF2, "96", 0xF2, end is 4, the text "96" and consumed
    // 5.
    const qsizetype end = pending.indexOf(char(step.subCommand), 2);
    // Without a delimiter, all bytes behind the first two count as text. 65536 bytes still pass,
    // 65537 do not, even when the delimiter has arrived.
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
