#pragma once

#include <QByteArray>

class Registry;

// A registry value with its type. The registry files keep values as text;
// the form of a ".reg" file marks the other types: "dword:0000000a" is a
// 32-bit number, "hex(N):..." a value of type N, "hex:..." binary data.
// Anything else is a text value.
struct RegistryValue
{
    enum Type { Text = 1, ExpandText = 2, Binary = 3, Dword = 4 };

    int type = Text;
    QByteArray text;   // Text: the string
    qint32 number = 0; // Dword

    static RegistryValue FromStored(const QByteArray& stored);
};

// The registry file that holds a hive's keys: HKEY_LOCAL_MACHINE reads the
// system registry first and then the user's; every other hive the user's.
// The system registry is $BRINDLEPAX_SYSTEM_REGISTRY, else
// /etc/brindlepax/registry.ini.
Registry& SystemRegistry();
void SetSystemRegistryFile(const QString& file);
