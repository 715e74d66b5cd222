/*
 * Connects a web page with the host session in both directions. Addresses and status texts
 * reported by the pane are checked for a command, and its text is sent to the session as a host
 * line; host texts and Escape become calls of the page's script function. The constructor
 * registers the view with the document, which is how host texts arrive here.
 */
#include "BrowserView.h"

#include "BrowserCommandText.h"
#include "BrowserDoc.h"
#include "BrowserSession.h"

#include <Cp1252.h>
#include <WebPane.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

namespace {

// The text as a script string literal.
QString ScriptString(const QString& text)
{
    // QJsonDocument takes an array but no bare string, so the text is wrapped in one and the
    // brackets are cut off again: ["a"] becomes "a" with its quotes. The JSON escapes keep quotes
    // and line breaks in the text from ending the literal.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

CBrowserView::CBrowserView(CBrowserDoc& doc, BrowserSession* session, QWidget* parent)
    : QWidget(parent), m_session(session), m_pane(new bp::WebPane(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pane);
    setFocusProxy(m_pane);
    connect(m_pane, &bp::WebPane::commandAddress, this, &CBrowserView::OnBeforeNavigate2);
    connect(m_pane, &bp::WebPane::statusText, this, &CBrowserView::OnStatusTextChange);
    connect(m_pane, &bp::WebPane::escapePressed, this, [this] { CallCmdFromCobol(EscapeText); });
    doc.AddView(this);
}

void CBrowserView::SetAllowedOrigins(const QList<QUrl>& origins)
{
    m_pane->setAllowedOrigins(origins);
}

void CBrowserView::NavigateTo(const QByteArray& address)
{
    m_pane->navigate(QUrl::fromUserInput(FromCp1252(address)));
}

void CBrowserView::CallCmdFromCobol(const QByteArray& text)
{
    // The function is looked up inside the script, so a page without it raises no script error.
    // arg() is applied once, so a "%1" within the text stays as it is.
    m_pane->runScript(QStringLiteral("(function(f) { if (typeof f === 'function') f(%1); })(window.CmdFromCOBOL);")
                          .arg(ScriptString(FromCp1252(text))));
}

void CBrowserView::OnBeforeNavigate2(const QString& address)
{
    // An address that yields no command text is ignored here.
    if (const auto text = BrowserCommandText::FromCommandAddress(ToCp1252(address)))
        SendUrlTextToHost(*text);
}

void CBrowserView::OnStatusTextChange(const QString& text)
{
    if (const auto command = BrowserCommandText::FromStatusText(ToCp1252(text)))
        SendUrlTextToHost(*command);
    else
        emit statusTextChanged(text);
}

void CBrowserView::SendUrlTextToHost(const QByteArray& text)
{
    if (!m_session)
        return;
    const QByteArray line = BrowserCommandText::HostLine(text);
    if (m_session->IsShowMapEvents())
        m_session->SetStatusText(line);
    m_session->Send(line);
}
