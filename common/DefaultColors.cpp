#include "DefaultColors.h"

#include "IniFile.h"

#include <algorithm>

QList<CDefaultColors> theDefaultColors;

namespace {
const QByteArray section = "Default Colors";
constexpr int nameField = 25;

QByteArray keyOf(int index)
{
    return QByteArray::number(index).rightJustified(5, '0');
}
} // namespace

QByteArray CDefaultColors::ToIniValue() const
{
    // The name in its 25-character field (a name read back keeps its
    // padding); a longer name is written whole and followed by a blank, so
    // that its end never runs into the colour.
    QByteArray name = m_name;
    while (name.size() > nameField && name.endsWith(' '))
        name.chop(1);
    QByteArray value = name.leftJustified(nameField, ' ');
    if (name.size() > nameField)
        value += ' ';
    return value + QByteArray::number(qint64(m_color));
}

CDefaultColors CDefaultColors::FromIniValue(int index, const QByteArray& value)
{
    // The standard form: the 25-character name field, then the colour.
    const QByteArray after = value.mid(nameField);
    if (!after.isEmpty() && std::all_of(after.begin(), after.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return CDefaultColors(index, value.left(nameField), ColorRef(after.toULongLong()));
    // A longer name: the colour is the number at the end.
    int digits = value.size();
    while (digits > 0 && value[digits - 1] >= '0' && value[digits - 1] <= '9')
        --digits;
    QByteArray name = value.left(digits);
    while (name.size() > nameField && name.endsWith(' '))
        name.chop(1);
    return CDefaultColors(index, name, ColorRef(value.mid(digits).toULongLong()));
}

bool LoadDefaultColors(const IniFile& ini)
{
    theDefaultColors.clear();
    for (int i = 0;; ++i) {
        const QByteArray value = ini.readString(section, keyOf(i));
        if (value.isEmpty())
            break;
        theDefaultColors.append(CDefaultColors::FromIniValue(i, value));
    }
    return !theDefaultColors.isEmpty();
}

void SaveDefaultColors(IniFile& ini)
{
    for (int i = 0; i < theDefaultColors.size(); ++i)
        ini.writeString(section, keyOf(i), theDefaultColors[i].ToIniValue());
}

void AddDefaultColor(const CDefaultColors& color)
{
    theDefaultColors.append(color);
}
