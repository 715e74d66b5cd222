#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

// What a scan asks of the scanner.
struct ScannerProperties
{
    QString manufacturer = QStringLiteral("TORV");
    QString productFamily = QStringLiteral("Imaging");
    QString productName = QStringLiteral("LumaGrab");
    QString source;         // empty for the first source
    int pixelType = 0;      // 0 black and white, 1 grey, 2 colour
    int resolution = 100;   // dots per inch
    int widthTwips = 12240;
    int heightTwips = 15840;
    bool feeder = false;    // scan every sheet of the automatic document feeder
    bool duplex = false;
    int duplexMode = 1;     // 1 one pass, 2 two passes; only with duplex
};

// The result of listing the sources: 1 for success, else the backend's code.
struct SourceList
{
    int result = 1;
    QStringList names;
};

// A scanner backend. One acquisition runs at a time; each image goes to the
// receiver as it arrives, which answers whether to go on.
class Scanner
{
public:
    enum class AcquireResult { Done, UserEnded, Failed };
    using ImageReceiver = std::function<bool(const QImage&)>;

    virtual ~Scanner() = default;

    // Asks the backend for its sources; may take seconds, and runs on a
    // worker thread while no other call is under way (ScannerSources).
    virtual SourceList sources() = 0;
    // Whether the backend has an interface of its own to show while scanning.
    virtual bool hasDriverInterface() const = 0;
    // False when the source refuses the properties.
    virtual bool setProperties(const ScannerProperties& properties) = 0;
    virtual AcquireResult acquire(bool showDriverInterface, const ImageReceiver& receiver) = 0;
    // Ends the session with the source; harmless when none is open.
    virtual void closeSession() = 0;
};
