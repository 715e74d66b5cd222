#pragma once

#include <QPoint>

class QComboBox;

// The "100% at" list of the button and image dialogs: five screen
// resolutions, each entry's text followed by its width and height.
void FillResolutionList(QComboBox* combo);
// The entry whose width and height are the resolution's; -1 when none.
int ResolutionIndex(QPoint resolution);
QPoint ResolutionAt(int index);
