/*
 * Reads and writes a map archive as one stream: the object list, then a header that may hold a
 * view part. The header and the view part each start with a version number, and the readers take
 * the later fields only when that number is high enough, so fields must be read in the order they
 * are written. The writers put out the newest layout with its constant version. A failed object
 * list ends the read before the header, while a header cut short still leaves the objects usable.
 */
#include "MapArchive.h"

#include "Archive.h"
#include "LvObject.h"
#include "MapObjectFactory.h"
#include "ObjectColors.h"

#include <QIODevice>

namespace {

constexpr int kViewPartVersion = 5;
constexpr int kMapHeaderVersion = 10;

MapRect readRect(Archive& ar)
{
    // Four separate statements fix the read order, which must match the order in writeRect.
    MapRect r;
    r.left = ar.ReadInt();
    r.top = ar.ReadInt();
    r.right = ar.ReadInt();
    r.bottom = ar.ReadInt();
    return r;
}

void writeRect(Archive& ar, const MapRect& r)
{
    for (int v : {r.left, r.top, r.right, r.bottom})
        ar.WriteInt(v);
}

} // namespace

void ReadMapViewPart(Archive& ar, MapViewPart& view)
{
    // Cleared first, because parts below version 5 store no description and view may hold one from
    // an earlier read.
    view.description.clear();
    view.version = ar.ReadInt();
    const int count = ar.ReadInt();
    view.palette.clear();
    if (count > 0) {
        // An entry takes 4 bytes, so with 40 bytes left a count of 11 is refused before anything
        // is appended. Dividing the bytes left, not multiplying the count, keeps a huge count from
        // overflowing. A zero or negative count gives an empty palette.
        if (count > ar.BytesLeft() / 4)
            throw CArchiveException(CArchiveException::endOfFile);
        for (int i = 0; i < count; ++i)
            view.palette.append(ar.ReadDword());
    }
    view.designWidth = 800;
    view.designHeight = 600;
    if (view.version > 1) {
        view.designWidth = ar.ReadInt();
        view.designHeight = ar.ReadInt();
        // Versions 2 and 3 store no background and get this grey; from version 4 on the stored
        // colour replaces it. Version 1 leaves the caller's colour alone.
        view.backgroundColor = 0xC0C0C0;
    }
    if (view.version > 3) {
        view.backgroundColor = ColorRef(ar.ReadInt());
        view.backgroundColorIndex = ar.ReadInt();
        // Needs both the index and the colour just read, so it has to follow the two reads.
        ApplyNamedColor(view.backgroundColorIndex, view.backgroundColor);
        view.centreVertically = ar.ReadInt();
    }
    if (view.version > 4)
        view.description = ar.ReadString();
}

void WriteMapViewPart(Archive& ar, const MapViewPart& view)
{
    // The constant is written and not view.version, since the fields below are those of the newest
    // layout even when view came from an older map.
    ar.WriteInt(kViewPartVersion);
    ar.WriteInt(int(view.palette.size()));
    for (std::uint32_t entry : view.palette)
        ar.WriteDword(entry);
    ar.WriteInt(view.designWidth);
    ar.WriteInt(view.designHeight);
    ar.WriteInt(std::int32_t(view.backgroundColor));
    ar.WriteInt(view.backgroundColorIndex);
    ar.WriteInt(view.centreVertically);
    ar.WriteString(view.description);
}

void ReadMapHeader(Archive& ar, MapHeader& h)
{
    h.version = ar.ReadInt();
    h.mapRect = readRect(ar);
    if (h.version >= 1)
        h.mapFont = ar.ReadLogFont();
    if (h.version >= 2) {
        h.helpoption = ar.ReadInt();
        h.helpserver = ar.ReadString();
        if (h.helpserver.startsWith("http:")) {
            h.helpserver.remove(0, 5);
            h.helpoption |= 4;
        }
        qsizetype slashes = 0;
        while (slashes < h.helpserver.size() && h.helpserver[slashes] == '/')
            ++slashes;
        h.helpserver.remove(0, slashes);
    }
    if (h.version >= 3)
        h.notifyfocus = ar.ReadInt();
    if (h.version >= 4) {
        h.savePS = ar.ReadInt();
        h.psfile = ar.ReadString();
    }
    h.backdropPresent = 0;
    if (h.version >= 5)
        h.backdropPresent = ar.ReadInt();
    if (h.version >= 6) {
        h.backdropWidth = ar.ReadInt();
        h.backdropHeight = ar.ReadInt();
    }
    // Maps before version 7 store no print option, so it follows from the backdrop: a width of 640
    // with height 0 gives 2, no size gives 0. Below version 6 the sizes are those the caller
    // passed in.
    h.printoption = (h.backdropWidth > 0 || h.backdropHeight > 0) ? 2 : 0;
    if (h.version >= 7)
        h.printoption = ar.ReadInt();
    // Set here as well as in ReadMapViewPart, because headers before version 8 have no view part.
    h.view.designWidth = 800;
    h.view.designHeight = 600;
    if (h.version >= 8)
        ReadMapViewPart(ar, h.view);
    if (h.version >= 9)
        h.scrollbars = ar.ReadInt();
    if (h.version >= 10) {
        h.appcode = ar.ReadString();
        h.custcode = ar.ReadString();
        h.torv = ar.ReadInt();
    }
}

void WriteMapHeader(Archive& ar, const MapHeader& h)
{
    ar.WriteInt(kMapHeaderVersion);
    writeRect(ar, h.mapRect);
    ar.WriteLogFont(h.mapFont);
    ar.WriteInt(h.helpoption);
    ar.WriteString(h.helpserver);
    ar.WriteInt(h.notifyfocus);
    ar.WriteInt(h.savePS);
    ar.WriteString(h.psfile);
    ar.WriteInt(h.backdropPresent);
    ar.WriteInt(h.backdropWidth);
    ar.WriteInt(h.backdropHeight);
    ar.WriteInt(h.printoption);
    WriteMapViewPart(ar, h.view);
    ar.WriteInt(h.scrollbars);
    ar.WriteString(h.appcode);
    ar.WriteString(h.custcode);
    ar.WriteInt(h.torv);
}

QByteArray NormalizeAppCode(const QByteArray& appcode, const QByteArray& mapPath)
{
    QByteArray code = appcode;
    if (code.isEmpty()) {
        const qsizetype slash = mapPath.indexOf('/');
        code = slash < 0 ? QByteArray() : mapPath.left(slash);
        // Compared before the upper-casing, so the case must match. With an empty code,
        // "shared/main" gives "OS", "payroll/menu" gives "PAYR", and a path without "/" gives an
        // empty code.
        if (code == "shared")
            code = "OS";
    }
    return code.toUpper().left(4);
}

MapReadResult ReadMapArchive(QIODevice& device, CLvObList& objects, MapHeader& header)
{
    Archive ar(device, Archive::Load, CreateMapObject);
    MapReadResult result;
    result.objects = objects.Load(ar);
    if (!result.objects.ok)
        return result;
    try {
        ReadMapHeader(ar, header);
        // Reached only when no read threw, so the flag stays false for a short header.
        result.headerComplete = true;
    } catch (const CArchiveException&) {
    }
    return result;
}

bool WriteMapArchive(QIODevice& device, const CLvObList& objects, const MapHeader& header)
{
    try {
        Archive ar(device, Archive::Store);
        objects.Store(ar);
        WriteMapHeader(ar, header);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}
