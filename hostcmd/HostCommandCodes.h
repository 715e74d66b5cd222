#pragma once

// Names of the host commands whose work a separate handler does, for the
// dispatcher's log lines.
namespace HostCommandCodes {

// The handler of a command-block code; nullptr for codes the dispatcher
// handles itself and for codes without an entry.
const char* HandlerName(unsigned char code);

// The handler of a private byte that the document hands over.
const char* PrivateByteHandlerName(unsigned char lead);

} // namespace HostCommandCodes
