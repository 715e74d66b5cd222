#include "MapRuntime.h"

QByteArray MapEventText(int id, int code, const QByteArray& data, const char* ending)
{
    return QByteArray::number(id).rightJustified(5, '0') + QByteArray::number(code).rightJustified(5, '0')
        + data + ending;
}

QByteArray ProfileSectionName(const QByteArray& mapName)
{
    QByteArray name = mapName;
    name.replace('\r', "").replace('\n', "").replace(']', "");
    return name;
}
