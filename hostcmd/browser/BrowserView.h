#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

class BrowserSession;
class CBrowserDoc;
namespace bp {
class WebPane;
}

// A web page in place of the terminal screen. The page talks to the host
// session without a server in between: a link or navigation to a "CMD://"
// address, or a window status text beginning "CM2:", sends its text as if
// typed with a carriage return; the host's texts go to the page's script
// function "CmdFromCOBOL", and so does Escape (as "5453569659"). Only pages
// of the allowed origins are heard.
class CBrowserView : public QWidget
{
    Q_OBJECT
public:
    // session may be null: nothing is then sent.
    CBrowserView(CBrowserDoc& doc, BrowserSession* session, QWidget* parent = nullptr);

    void SetAllowedOrigins(const QList<QUrl>& origins);
    void NavigateTo(const QByteArray& address);
    // Calls the page's "CmdFromCOBOL" with the text; nothing happens when
    // the page has no such function.
    void CallCmdFromCobol(const QByteArray& text);

    // The text Escape in the page hands to the page's function.
    static constexpr const char* EscapeText = "5453569659";

signals:
    // A status text of the page that is not a command: for the frame's
    // status bar.
    void statusTextChanged(const QString& text);

private:
    void OnBeforeNavigate2(const QString& address);
    void OnStatusTextChange(const QString& text);
    void SendUrlTextToHost(const QByteArray& text);

    BrowserSession* m_session;
    bp::WebPane* m_pane;
};
