#pragma once

#include <QString>

// The demo maps, written through the map object classes into a map-server
// seed folder (maps/clinical/menu and maps/clinical/ward): a menu with a
// heading text (43), two buttons (42 "Ward list", 44 "Sign off") and a
// frame; a ward map with a text and a line. False when a file cannot be
// written.
bool WriteDemoMaps(const QString& seedFolder, QString* error);
