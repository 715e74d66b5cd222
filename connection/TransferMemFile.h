#pragma once

class QBuffer;

// The program's shared memory file: host command 0xE2 makes an empty one;
// the next transfer uses it instead of a disk file. Null when none.
QBuffer* theTransferMemFile();
// Makes a new empty memory file the transfer's (the old one goes).
void CreateTransferMemFile();
// Takes the memory file away from the program (the caller owns it).
QBuffer* TakeTransferMemFile();
