#include "LvBrowser.h"

#include "Cp1252.h"
#include "ObjectXml.h"

#include <WebPane.h>

namespace {

// The pane's address for a stored one: a web address, or a file name; an
// empty one stays empty.
QUrl AddressOf(const QByteArray& stored)
{
    const QString text = FromCp1252(stored).trimmed();
    return text.isEmpty() ? QUrl() : QUrl::fromUserInput(text);
}

// No later sibling widget covers it.
bool IsTopmost(const QWidget& window)
{
    const QObjectList& siblings = window.parentWidget()->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it)
        if ((*it)->isWidgetType())
            return *it == &window;
    return true;
}

} // namespace

CLvBrowser::CLvBrowser()
{
    kindText = "browser";
    focusable = 1;
    transparent = 0;
    weight = 1;
    securityexempt = 1;
}

CLvBrowser::~CLvBrowser()
{
    delete browserCtrl.data();
}

void CLvBrowser::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvBrowserVersion);
        ar.WriteString(URLCaption);
        ar.CloseBlock(block);
        return;
    }
    ar.ReadInt();
    URLCaption = ar.ReadString();
    ar.CloseBlock(block);
}

int CLvBrowser::Create(IMapView* newView, int visibleState)
{
    created = 0;
    CLvObject::Create(newView, visibleState);
    rect = rect.Normalized();
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    if (!parent)
        return 0;
    delete browserCtrl.data();
    auto* pane = new bp::WebPane(parent);
    pane->setNoCache(true);
    browserCtrl = pane;
    QObject::connect(pane, &bp::WebPane::loadFinished, pane, [this] { loadComplete = true; });
    AttachWindow(pane, visibleNow);
    NavigateNow();
    created = 1;
    return 1;
}

void CLvBrowser::SetVisibleState(int on, int containerChange)
{
    CLvRect::SetVisibleState(on, containerChange);
    if (visibleNow && created && !browserCtrl)
        Create(view, 1);
}

void CLvBrowser::NavigateNow()
{
    navigatePending = 0;
    loadComplete = false;
    browserCtrl->navigate(AddressOf(URLCaption));
}

void CLvBrowser::WriteHtml()
{
    loadComplete = false;
    browserCtrl->setHtml(FromCp1252(std::exchange(pendingHtml, {})));
    htmlWritten = 1;
}

void CLvBrowser::Navigate(const QByteArray& url)
{
    URLCaption = url;
    navigatePending = 1;
    if (browserCtrl && (visibleNow || loadComplete))
        NavigateNow();
}

void CLvBrowser::SetHtml(int, const QByteArray& text)
{
    pendingHtml = text;
    if (visibleNow && browserCtrl)
        WriteHtml();
}

void CLvBrowser::RefreshOnPaint()
{
    if (!browserCtrl || !visibleNow)
        return;
    if (navigatePending)
        NavigateNow();
    if (!pendingHtml.isEmpty())
        WriteHtml();
    if (tabctrlid && !IsTopmost(*browserCtrl))
        browserCtrl->raise();
}

QByteArray CLvBrowser::GetValue()
{
    return browserCtrl ? ToCp1252(browserCtrl->currentUrl().toString()) : QByteArray();
}

QByteArray CLvBrowser::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttribute(out, "URLCaption", URLCaption);
    return out;
}
