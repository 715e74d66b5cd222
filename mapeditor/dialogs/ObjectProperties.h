#pragma once

#include "PropertyContext.h"

// Opens the property dialog of the object's class; true on OK. Objects
// without a dialog report false.
bool EditObjectProperties(CLvObject& object, PropertyContext& context, int mode);

// The edit with the ID check: while the confirmed ID belongs to another
// object of the map, "ID in use" is shown and the dialog reopens with the
// focus on the ID. Cancelling a reopened dialog puts back the ID the
// object had, so no two objects ever share one.
bool EditPropertiesCheckId(CLvObject& object, PropertyContext& context, int mode);
