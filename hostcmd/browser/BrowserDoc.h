#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class CBrowserView;

// The document of the browser view: no data of its own; it passes the
// host's texts to the page of its view.
class CBrowserDoc : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void AddView(CBrowserView* view);
    CBrowserView* GetView() const { return m_view; }
    // The host's text for the page's script function (host command 0xE0).
    void SendToPage(const QByteArray& text);

private:
    QPointer<CBrowserView> m_view;
};
