#pragma once

#include <QByteArray>
#include <QRect>
#include <optional>

#include "GridSnap.h"
#include "ViewLayout.h"

class Registry;

// The editor's per-user profile: the registry key
// HKEY_CURRENT_USER\Software\TORV Map Editor\LvEdit and a key per section.
// Numbers are kept as decimal text.
class EditorProfile
{
public:
    static constexpr char kRoot[] = "HKEY_CURRENT_USER\\Software\\TORV Map Editor\\LvEdit";

    explicit EditorProfile(Registry& registry) : m_registry(registry) {}

    int GetInt(const QByteArray& section, const QByteArray& key, int fallback) const;
    void WriteInt(const QByteArray& section, const QByteArray& key, int value);
    QByteArray GetString(const QByteArray& section, const QByteArray& key,
                         const QByteArray& fallback = {}) const;
    void WriteString(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    // Removes every key of the section.
    void ClearSection(const QByteArray& section);

    ViewOptions ReadViewOptions() const;
    void WriteViewOptions(const ViewOptions& options);
    GridOptions ReadGridOptions() const;
    void WriteGridOptions(const GridOptions& options);

private:
    Registry& m_registry;
};

// The frame's saved placement, section "WindowPos".
struct WindowPlacement
{
    enum { ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3 };
    int showCmd = 0;
    QPoint minPosition;
    QPoint maxPosition;
    // left, top, right, bottom
    int normalLeft = 0, normalTop = 0, normalRight = 0, normalBottom = 0;

    QRect NormalRect() const
    {
        return QRect(normalLeft, normalTop, normalRight - normalLeft, normalBottom - normalTop);
    }
};
// None when no placement was saved ("PosSaved" 0 or missing).
std::optional<WindowPlacement> ReadWindowPlacement(const EditorProfile& profile);
// The nine values, then "PosSaved" = 1.
void WriteWindowPlacement(EditorProfile& profile, const WindowPlacement& placement);
