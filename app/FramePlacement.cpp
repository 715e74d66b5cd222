#include "FramePlacement.h"

#include "IniFile.h"

namespace {
const QByteArray section = "Window State 80";
} // namespace

bool LoadWindowPlacement(const IniFile& ini, WindowPlacement& placement)
{
    auto read = [&ini](const char* key, int fallback) {
        return ini.readInt(section, key, fallback);
    };
    placement.showCmd = read("Show Cmd", placement.showCmd);
    placement.minPosition = QPoint(read("Min X", placement.minPosition.x()),
                                   read("Min Y", placement.minPosition.y()));
    placement.maxPosition = QPoint(read("Max X", placement.maxPosition.x()),
                                   read("Max Y", placement.maxPosition.y()));
    const QRect& r = placement.normalRect;
    const int left = read("Rect X1", r.left());
    const int top = read("Rect Y1", r.top());
    const int right = read("Rect X2", r.left() + r.width());
    const int bottom = read("Rect Y2", r.top() + r.height());
    placement.normalRect = QRect(left, top, right - left, bottom - top);
    return read("WPSaved", 0) != 0;
}

void WriteWindowPlacement(IniFile& ini, const WindowPlacement& placement)
{
    auto write = [&ini](const char* key, int value) { ini.writeInt(section, key, value); };
    const QRect& r = placement.normalRect;
    write("Show Cmd", placement.showCmd);
    write("Min X", placement.minPosition.x());
    write("Min Y", placement.minPosition.y());
    write("Max X", placement.maxPosition.x());
    write("Max Y", placement.maxPosition.y());
    write("Rect X1", r.left());
    write("Rect Y1", r.top());
    write("Rect X2", r.left() + r.width());
    write("Rect Y2", r.top() + r.height());
    write("WPSaved", 1);
}
