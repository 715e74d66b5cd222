/*
 * Backs the field's validator and the static check with one shared pattern, so that both accept
 * the same text.
 */
#include "TTYEdit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
const QRegularExpression terminalNumber(
    QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9]{0,3}")));
}

CTTYEdit::CTTYEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(MaxLength);
    setValidator(new QRegularExpressionValidator(terminalNumber, this));
}

bool CTTYEdit::IsValidTerminalNumber(const QByteArray& text)
{
    // Empty text passes, since the pattern allows zero characters; "a1" fails on its lower-case
    // letter.
    return terminalNumber.match(QString::fromLatin1(text)).hasMatch();
}
