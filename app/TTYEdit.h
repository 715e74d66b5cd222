#pragma once

#include <QByteArray>
#include <QLineEdit>

// The terminal-number field: at most three characters, only 'A' to 'Z' and
// '0' to '9'. Typed and pasted text alike pass the same check.
class CTTYEdit : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 3;

    explicit CTTYEdit(QWidget* parent = nullptr);

    // Only 'A' to 'Z' and '0' to '9', at most three of them.
    static bool IsValidTerminalNumber(const QByteArray& text);
};
