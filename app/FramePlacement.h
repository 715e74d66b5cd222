#pragma once

#include <QPoint>
#include <QRect>

class IniFile;

// The remembered placement of the primary window (section "Window State 80").
struct WindowPlacement
{
    static constexpr int ShowNormal = 1;
    static constexpr int ShowMinimized = 2;
    static constexpr int ShowMaximized = 3;

    int showCmd = ShowNormal;
    QPoint minPosition;
    QPoint maxPosition;
    QRect normalRect; // the restored window's geometry
};

// Reads the placement; true when the profile has "WPSaved" set.
bool LoadWindowPlacement(const IniFile& ini, WindowPlacement& placement);
// Writes every field and "WPSaved" = 1.
void WriteWindowPlacement(IniFile& ini, const WindowPlacement& placement);
