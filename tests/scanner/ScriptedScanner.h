#pragma once

#include <Scanner.h>

#include <QImage>
#include <QList>
#include <QStringList>
#include <atomic>
#include <deque>
#include <functional>

// A scanner that plays a script: each acquisition attempt takes the next
// round (properties refused, or images delivered and then a result); the
// properties and session closes it saw are kept.
class ScriptedScanner : public Scanner
{
public:
    struct Round
    {
        bool refuseProperties = false;
        QList<QImage> images;
        AcquireResult result = AcquireResult::Done;
    };

    SourceList sources() override
    {
        ++listings;
        if (whileListing)
            whileListing();
        return {enumResult, available ? sourceNames : QStringList()};
    }
    bool hasDriverInterface() const override { return driverInterface; }
    bool setProperties(const ScannerProperties& properties) override
    {
        seen.append(properties);
        if (rounds.empty())
            return false;
        if (rounds.front().refuseProperties) {
            rounds.pop_front();
            return false;
        }
        return true;
    }
    AcquireResult acquire(bool showDriverInterface, const ImageReceiver& receiver) override
    {
        driverInterfaceAsked.append(showDriverInterface);
        const Round round = rounds.front();
        rounds.pop_front();
        for (const QImage& image : round.images)
            if (!receiver(image))
                break;
        return round.result;
    }
    void closeSession() override { ++closes; }

    // Images loaded from files, in order.
    static QList<QImage> imagesFromFiles(const QStringList& paths)
    {
        QList<QImage> images;
        for (const QString& path : paths)
            images.append(QImage(path));
        return images;
    }

    bool available = true;  // false: no source is listed
    bool driverInterface = true;
    int enumResult = 1;
    QStringList sourceNames{QStringLiteral("Scripted Flatbed"), QStringLiteral("Scripted Feeder")};
    std::deque<Round> rounds;
    QList<ScannerProperties> seen;
    QList<bool> driverInterfaceAsked;
    int closes = 0;
    std::atomic<int> listings = 0;
    // Runs inside each listing, on the listing's thread.
    std::function<void()> whileListing;
};
