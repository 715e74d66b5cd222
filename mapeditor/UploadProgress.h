#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

// What shows the progress of one upload: made with the item's size and the
// operation text, stepped by each piece written, dropped when done.
class UploadProgress
{
public:
    virtual ~UploadProgress() = default;
    // amount: added to the position when relative, else the new position.
    virtual void Step(int amount, bool relative) = 0;
};
using UploadProgressFactory =
    std::function<std::unique_ptr<UploadProgress>(int total, const QByteArray& operation)>;

// The position of a progress after a step, kept within 0..total.
int ProgressPosition(int position, int total, int amount, bool relative);
// "%d of %d  (%d%%)"; an empty total counts as done.
QByteArray ProgressStatusText(int position, int total);
