#pragma once

#include <QSize>

class EditDocument;

// Brings a loaded map from the screen it was laid out on (the view part's
// design size) to this display: every object's font and rectangle are
// scaled, and the design size becomes the display size, so that the map is
// edited in display coordinates and saved as laid out on this screen. An
// empty display size changes nothing.
void ScaleMapToDisplay(EditDocument& document, QSize display);
