/*
 * Strips mnemonic markers in one pass over the bytes, so "A&&B &C" gives "A&B C".
 */
#include "CaptionText.h"

QByteArray WithoutMnemonics(const QByteArray& caption)
{
    QByteArray out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // The bounds test makes a lone '&' at the end drop out.
            if (i + 1 < caption.size() && caption[i + 1] == '&')
                out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}
