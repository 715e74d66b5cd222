#pragma once

// Registers the .csd file type ("Lumagrab.Document") in the user's
// registry and sets bit 0x10000 of its "EditFlags"; every step that fails
// ends the registration quietly.
void registerDocumentType();
