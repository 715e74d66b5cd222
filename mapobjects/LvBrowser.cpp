#include "LvBrowser.h"

#include "ObjectXml.h"

CLvBrowser::CLvBrowser()
{
    kindText = "browser";
    focusable = 1;
    transparent = 0;
    weight = 1;
    securityexempt = 1;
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
    created = 1;
    return 1;
}

void CLvBrowser::Navigate(const QByteArray& url)
{
    URLCaption = url;
    navigatePending = 1;
}

void CLvBrowser::SetHtml(int, const QByteArray& text)
{
    pendingHtml = text;
}

QByteArray CLvBrowser::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttribute(out, "URLCaption", URLCaption);
    return out;
}
