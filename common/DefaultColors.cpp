#include "DefaultColors.h"

#include "IniFile.h"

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
    // A name that fills the field is followed by a blank, so that a long
    // name (or one ending in a digit) still reads back as written.
    QByteArray value = m_name.leftJustified(nameField, ' ');
    if (m_name.size() >= nameField)
        value += ' ';
    return value + QByteArray::number(qint64(m_color));
}

CDefaultColors CDefaultColors::FromIniValue(int index, const QByteArray& value)
{
    // The colour is the number at the end; the name is all before it, which
    // for the standard form is the 25-character field with its padding.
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
