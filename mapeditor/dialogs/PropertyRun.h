#pragma once

#include <QByteArray>
#include <functional>

#include "PropertyContext.h"
#include "PropertyDialog.h"

class CLvObject;

// The common block of an object: ID, its rectangle as X, Y, width and
// height (normalised when asked, the object itself untouched), the
// security-exempt, tab-stop, enabled and visible settings.
CommonValues CommonFrom(const CLvObject& object, bool normalise = true);
void CommonTo(CLvObject& object, const CommonValues& values);

// Runs the dialog until it is cancelled (false; what the dialog stored in
// the object at once, texts and a custom font, is put back, and so is the
// map's modified flag) or confirmed with the
// help-text rule met: when needsText says so and the object has neither a
// help text nor a description, nor a fallbackText from the dialog's
// values, "You must setup help text and/or the description for this
// object" is shown and the dialog runs again with the values entered.
bool RunPropertyDialog(PropertyDialog& dialog, CLvObject& object, PropertyContext& context,
                       const std::function<bool()>& needsText = {},
                       const std::function<QByteArray()>& fallbackText = {});
// Mode 1 puts the focus on the ID field, mode 2 on the text field.
void ApplyFocusMode(PropertyDialog& dialog, int mode);

inline bool Always()
{
    return true;
}
