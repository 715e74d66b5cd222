#pragma once

#include <QObject>
#include <QString>

// The object a page's injected script reaches through the web channel: it
// reports the command addresses of clicked links and the texts the page sets
// as its window status. Whether the page may send them is the pane's call.
class PageBridge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The name under which the injected script finds the bridge.
    static QString channelName();

public slots:
    void reportCommandAddress(const QString& address);
    void reportStatus(const QString& text);

signals:
    void commandAddressReported(const QString& address);
    void statusReported(const QString& text);
};
