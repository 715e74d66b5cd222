#pragma once

#include <QByteArray>
#include <optional>

#include "PropertyContext.h"

// Browse... of the button and image dialogs: the image name from the
// source, the map server's chooser in image mode (0) or a file (1), named
// relative to the multimedia search path when it lies in it. Any
// other source shows "Dont know where to browse!". Nothing on Cancel.
std::optional<QByteArray> BrowseImageName(int source, const PropertyContext::ServerChooser& chooser,
                                          QWidget* parent);
