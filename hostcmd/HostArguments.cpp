#include "HostArguments.h"

#include <climits>

namespace HostArguments {

int Number(const QByteArray& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

QString LocalPath(const QByteArray& name)
{
    QByteArray path = name;
    path.replace('\\', '/');
    return QString::fromLocal8Bit(path);
}

} // namespace HostArguments
