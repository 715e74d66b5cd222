#pragma once

#include <QByteArray>

class ScreenModel;

// The screen documentation file: the screen as text, one line per row, with
// box characters and attribute cells written as marker characters, saved
// on the user's word as the next "M%d" of the folder.
class ScreenDocFile
{
public:
    explicit ScreenDocFile(const ScreenModel& screen) : m_screen(screen) {}

    // False when the user cancelled or the file could not be written
    // (reported).
    bool OnSaveScreenDoc();
    QByteArray ScreenDocText() const;

    QByteArray screenDocFolder = ".";

private:
    const ScreenModel& m_screen;
};
