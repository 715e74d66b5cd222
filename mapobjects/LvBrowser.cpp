/*
 * Keeps a browser pane in step with a map object's stored address and pending HTML. Create builds
 * the pane and opens the address; Navigate and SetHtml act at once when they can and otherwise
 * leave their request in navigatePending or pendingHtml, which RefreshOnPaint carries out once the
 * pane is shown. The pane's widget is watched through a QPointer, so Pane() gives null after the
 * widget is destroyed, and it is checked before the pane is used.
 */
#include "LvBrowser.h"

#include "BrowserWindow.h"
#include "Cp1252.h"
#include "ObjectPropertyTables.h"

#include <QWidget>
#include <utility>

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
    // Qt keeps child widgets in stacking order with the topmost last, so the first widget met from
    // the back decides. Children that are not widgets are skipped.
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
    delete paneWindow.data();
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
    // The version is read only to step past it; the address follows whatever its value.
    ar.ReadInt();
    URLCaption = ar.ReadString();
    ar.CloseBlock(block);
}

int CLvBrowser::Create(IMapView* newView, int visibleState)
{
    // Stays 0 if no pane can be made, and SetVisibleState then does not try again: it rebuilds
    // only a pane that once existed and has since been destroyed.
    created = 0;
    CLvObject::Create(newView, visibleState);
    rect = rect.Normalized();
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    IBrowserWindow* pane = parent ? view->CreateBrowserWindow(parent) : nullptr;
    if (!pane)
        return 0;
    delete paneWindow.data();
    browserCtrl = pane;
    paneWindow = pane->Widget();
    AttachWindow(paneWindow, visibleNow);
    NavigateNow();
    created = 1;
    return 1;
}

void CLvBrowser::SetVisibleState(int on, int containerChange)
{
    CLvRect::SetVisibleState(on, containerChange);
    if (visibleNow && created && !Pane())
        Create(view, 1);
}

void CLvBrowser::NavigateNow()
{
    navigatePending = 0;
    // Callers must have checked Pane() first, here and in WriteHtml.
    Pane()->Navigate(AddressOf(URLCaption));
}

void CLvBrowser::WriteHtml()
{
    // The exchange empties pendingHtml as it is taken, so the next repaint does not write the same
    // page again.
    Pane()->WriteHtml(FromCp1252(std::exchange(pendingHtml, {})));
    htmlWritten = 1;
}

void CLvBrowser::Navigate(const QByteArray& url)
{
    URLCaption = url;
    navigatePending = 1;
    // A hidden pane still loading keeps navigatePending set. A second call before the repaint
    // replaces the address, so only the last one is opened.
    if (Pane() && (visibleNow || Pane()->IsLoadComplete()))
        NavigateNow();
}

void CLvBrowser::SetHtml(int, const QByteArray& text)
{
    pendingHtml = text;
    if (visibleNow && Pane())
        WriteHtml();
}

void CLvBrowser::RefreshOnPaint()
{
    if (!Pane() || !visibleNow)
        return;
    // The address goes before the HTML, so that waiting text is not followed by a navigation that
    // would replace it.
    if (navigatePending)
        NavigateNow();
    if (!pendingHtml.isEmpty())
        WriteHtml();
    if (tabctrlid && !IsTopmost(*paneWindow))
        paneWindow->raise();
}

QByteArray CLvBrowser::GetValue()
{
    return Pane() ? ToCp1252(Pane()->ShownAddress().toString()) : QByteArray();
}

QByteArray CLvBrowser::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, BrowserPropertyTable(), *this);
    return out;
}
