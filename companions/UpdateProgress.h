#pragma once

#include <QString>

// What the user sees of an update: the progress dialog, opened before the
// update files are looked for and closed after.
class UpdateProgress
{
public:
    virtual ~UpdateProgress() = default;
    virtual void Open() = 0;
    // The file being installed and the progress bar's position (0 to 100).
    virtual void ShowFile(const QString& name, int percent) = 0;
    virtual void Close() = 0;
};
