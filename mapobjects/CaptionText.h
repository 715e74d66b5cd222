#pragma once

#include <QByteArray>

// A caption as read aloud: the mnemonic markers '&' dropped, "&&" kept as one '&'.
QByteArray WithoutMnemonics(const QByteArray& caption);
