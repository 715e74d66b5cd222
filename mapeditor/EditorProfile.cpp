/*
 * Maps the editor's settings onto registry values and back. A section name becomes a subkey below
 * the root key, and numbers pass through as decimal text. A read cannot fail for the caller: a
 * missing or unreadable value turns into the fallback passed in, so the defaults of the option
 * structs hold until something has been written. The option and placement functions are only lists
 * of value names on top of these basic reads and writes. The registry object is held by reference
 * and has to outlive the profile.
 */
#include "EditorProfile.h"

#include "Registry.h"

namespace {

QByteArray SectionKey(const QByteArray& section)
{
    return QByteArray(EditorProfile::kRoot) + '\\' + section;
}

constexpr char kOptions[] = "Options";
constexpr char kWindowPos[] = "WindowPos";

} // namespace

int EditorProfile::GetInt(const QByteArray& section, const QByteArray& key, int fallback) const
{
    // A missing value and a value that is no number both end in the fallback: " 12 " reads as 12,
    // while "12px", an empty text or a number beyond the int range give the fallback. A stored 0
    // is a real value and is returned.
    const std::optional<QByteArray> stored = m_registry.value(SectionKey(section), key);
    if (!stored)
        return fallback;
    bool ok = false;
    const int value = stored->trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void EditorProfile::WriteInt(const QByteArray& section, const QByteArray& key, int value)
{
    WriteString(section, key, QByteArray::number(value));
}

QByteArray EditorProfile::GetString(const QByteArray& section, const QByteArray& key,
                                    const QByteArray& fallback) const
{
    return m_registry.value(SectionKey(section), key).value_or(fallback);
}

void EditorProfile::WriteString(const QByteArray& section, const QByteArray& key,
                                const QByteArray& value)
{
    // The key comes first, so that the first write to a section has a key to hold the value.
    m_registry.createKey(SectionKey(section));
    m_registry.setValue(SectionKey(section), key, value);
}

void EditorProfile::ClearSection(const QByteArray& section)
{
    m_registry.deleteKey(SectionKey(section));
}

ViewOptions EditorProfile::ReadViewOptions() const
{
    // The fresh struct supplies the fallbacks, so a default is changed in the struct and not here.
    ViewOptions o;
    o.showMargins = GetInt(kOptions, "ShowMargins", o.showMargins);
    o.showBackdrop = GetInt(kOptions, "ShowBackdrop", o.showBackdrop);
    o.showMap = GetInt(kOptions, "ShowMap", o.showMap);
    o.units = GetInt(kOptions, "Units", o.units);
    return o;
}

void EditorProfile::WriteViewOptions(const ViewOptions& o)
{
    WriteInt(kOptions, "ShowMargins", o.showMargins);
    WriteInt(kOptions, "ShowBackdrop", o.showBackdrop);
    WriteInt(kOptions, "ShowMap", o.showMap);
}

GridOptions EditorProfile::ReadGridOptions() const
{
    GridOptions g;
    g.showGrid = GetInt(kOptions, "ShowGrid", g.showGrid);
    g.markEvery = GetInt(kOptions, "GridMarkEvery", g.markEvery);
    g.snapToGrid = GetInt(kOptions, "SnapToGrid", g.snapToGrid);
    g.snapPixels = GetInt(kOptions, "SnapToGridPixels", g.snapPixels);
    g.centerGrid = GetInt(kOptions, "CenterGrid", g.centerGrid);
    g.gridOption = GetInt(kOptions, "GridOption", g.gridOption);
    return g;
}

void EditorProfile::WriteGridOptions(const GridOptions& g)
{
    WriteInt(kOptions, "ShowGrid", g.showGrid);
    WriteInt(kOptions, "GridMarkEvery", g.markEvery);
    WriteInt(kOptions, "SnapToGrid", g.snapToGrid);
    WriteInt(kOptions, "SnapToGridPixels", g.snapPixels);
    WriteInt(kOptions, "CenterGrid", g.centerGrid);
    WriteInt(kOptions, "GridOption", g.gridOption);
}

std::optional<WindowPlacement> ReadWindowPlacement(const EditorProfile& profile)
{
    // PosSaved decides alone. Once it is set, any other value that is missing reads as 0 and does
    // not void the placement.
    if (!profile.GetInt(kWindowPos, "PosSaved", 0))
        return std::nullopt;
    auto get = [&](const char* key) { return profile.GetInt(kWindowPos, key, 0); };
    WindowPlacement p;
    p.showCmd = get("showCmd");
    p.minPosition = {get("MinPosX"), get("MinPosY")};
    p.maxPosition = {get("MaxPosX"), get("MaxPosY")};
    p.normalLeft = get("NormalLeft");
    p.normalTop = get("NormalTop");
    p.normalRight = get("NormalRight");
    p.normalBottom = get("NormalBottom");
    return p;
}

void WriteWindowPlacement(EditorProfile& profile, const WindowPlacement& p)
{
    auto put = [&](const char* key, int value) { profile.WriteInt(kWindowPos, key, value); };
    put("showCmd", p.showCmd);
    put("MinPosX", p.minPosition.x());
    put("MinPosY", p.minPosition.y());
    put("MaxPosX", p.maxPosition.x());
    put("MaxPosY", p.maxPosition.y());
    put("NormalLeft", p.normalLeft);
    put("NormalTop", p.normalTop);
    put("NormalRight", p.normalRight);
    put("NormalBottom", p.normalBottom);
    // Written last: if the first save breaks off early, the flag is still missing and the reader
    // reports no placement instead of a partial one.
    put("PosSaved", 1);
}
