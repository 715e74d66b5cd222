#include "DigestList.h"

#include <QByteArrayList>

namespace {

bool IsHexDigits(const QByteArray& text)
{
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace

DigestList DigestList::Parse(const QByteArray& text)
{
    constexpr int kHexLength = 64;
    DigestList list;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.size() < kHexLength + 3 || line.at(kHexLength) != ' ')
            continue;
        const QByteArray hex = line.left(kHexLength);
        const char mode = line.at(kHexLength + 1);
        if (!IsHexDigits(hex) || (mode != ' ' && mode != '*'))
            continue;
        const QByteArray name = line.mid(kHexLength + 2);
        if (!list.m_digests.contains(name))
            list.m_digests.insert(name, QByteArray::fromHex(hex));
    }
    return list;
}
