#pragma once

#include <QByteArray>
#include <QList>

#include "Gdi.h"
#include "LvObList.h"
#include "MapRect.h"

class QIODevice;
class Archive;

// The view part of a map (map header version 8 on).
struct MapViewPart
{
    int version = 5;
    QList<std::uint32_t> palette; // PALETTEENTRY: red, green, blue, flags
    int designWidth = 800;
    int designHeight = 600;
    ColorRef backgroundColor = 0xE6E6E6;
    int backgroundColorIndex = -1;
    int centreVertically = 0;
    QByteArray description;
};

// The map header that follows the object list.
struct MapHeader
{
    int version = 10;
    MapRect mapRect;
    LogFont mapFont;
    int helpoption = 14;
    QByteArray helpserver;
    int notifyfocus = 0;
    int savePS = 0;
    QByteArray psfile;
    int backdropPresent = 0;
    int backdropWidth = 0;
    int backdropHeight = 0;
    int printoption = 0;
    MapViewPart view;
    int scrollbars = 0;
    QByteArray appcode;
    QByteArray custcode;
    int torv = 0;
};

// Reads the view part into view: fields the stored version lacks keep their
// values, except the description (emptied) and the design size (800 x 600).
void ReadMapViewPart(Archive& ar, MapViewPart& view);
void WriteMapViewPart(Archive& ar, const MapViewPart& view);

// Reads the header fields the stored version has, with the readers' rules
// for the help target and the print option. Throws on a short read, leaving
// what was read in header.
void ReadMapHeader(Archive& ar, MapHeader& header);
void WriteMapHeader(Archive& ar, const MapHeader& header);

// The application code rule: an empty code becomes the map path's text
// before the first "/" ("shared" becomes "OS"); then upper case, at most 4.
QByteArray NormalizeAppCode(const QByteArray& appcode, const QByteArray& mapPath);

// A whole map archive: the object list (appended to objects), then the
// header. The result is the object list's; a header that cannot be read
// keeps what was read so far. headerComplete tells whether it was whole.
struct MapReadResult
{
    CLvObList::LoadResult objects;
    bool headerComplete = false;
};
MapReadResult ReadMapArchive(QIODevice& device, CLvObList& objects, MapHeader& header);
bool WriteMapArchive(QIODevice& device, const CLvObList& objects, const MapHeader& header);
