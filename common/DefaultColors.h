#pragma once

#include <QByteArray>
#include <QList>

#include "Gdi.h"

class IniFile;

// One named default colour that map objects refer to by index.
class CDefaultColors
{
public:
    CDefaultColors() = default;
    CDefaultColors(int index, QByteArray name, ColorRef color)
        : m_name(std::move(name)), m_color(color), m_index(index) {}

    const QByteArray& GetName() const { return m_name; }
    void SetName(const QByteArray& name) { m_name = name; }
    ColorRef GetColor() const { return m_color; }
    void SetColor(ColorRef color) { m_color = color; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    // The INI value: the name in a field of 25 characters, then the colour.
    QByteArray ToIniValue() const;
    static CDefaultColors FromIniValue(int index, const QByteArray& value);

private:
    QByteArray m_name;
    ColorRef m_color = 0;
    int m_index = 0;
};

extern QList<CDefaultColors> theDefaultColors;

// Section "Default Colors" of the given file.
bool LoadDefaultColors(const IniFile& ini);
void SaveDefaultColors(IniFile& ini);
void AddDefaultColor(const CDefaultColors& color);
