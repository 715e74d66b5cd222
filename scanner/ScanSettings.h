#pragma once

#include <QByteArray>
#include <QString>

// lumagrab's per-user settings, kept in the user's registry under
// "Software\Local AppWizard-Generated Applications\LumaGrab", one key per
// section ("Settings", "Scan Properties", "Adjustments", "View", "WindowPos").
namespace ScanSettings {

QByteArray sectionKey(const char* section);
int readInt(const char* section, const char* key, int defaultValue);
void writeInt(const char* section, const char* key, int value);
QString readString(const char* section, const char* key, const QString& defaultValue = {});
void writeString(const char* section, const char* key, const QString& value);

// Printing the selection is switched off at every start, when the "View"
// key exists.
void resetPrintSelection();

} // namespace ScanSettings
