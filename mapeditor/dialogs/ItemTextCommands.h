#pragma once

#include "PropertyContext.h"

// The view's Help Text (42940) and Description (42964) commands on one
// object: OK stores the text at once and marks the map modified.
bool EditItemText(int command, CLvObject& object, PropertyContext& context);
// Routes a property dialog's Help Text and Description buttons and its
// description-setting fields to the context's dominant object.
void ConnectOwnerCommands(PropertyDialog& dialog, CLvObject& edited, PropertyContext& context);
