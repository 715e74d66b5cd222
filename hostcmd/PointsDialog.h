#pragma once

#include <QByteArray>

class CHalvaneDoc;

// The points dialog of host command 0xF1, run modally over the terminal
// view. Its result is the id it ended with.
class PointsDialog
{
public:
    static constexpr int EndedBySignOff = 32903;

    virtual ~PointsDialog() = default;
    virtual int run(CHalvaneDoc& doc, const QByteArray& pointsFile, int maxPoints) = 0;
};
