/*
 * Shows the stored page labels as a Qt tab bar on the map and reports a page the user picks as
 * event 3. Create builds the bar from pages; until then the host's selections are dropped and
 * GetValue gives 0. SetSel, SelectItem and SelectString end in SetCurSel, which raises
 * changePending so that the handler connected in Create can tell the host's change from the
 * user's.
 */
#include "LvTab.h"

#include "Cp1252.h"

CLvTab::CLvTab()
{
    kindText = "tab control";
    focusable = 1;
    securityexempt = 1;
}

CLvTab::~CLvTab()
{
    // The parent widget may have destroyed the bar already; the QPointer is null then and the
    // delete does nothing.
    delete tabCtrl.data();
}

void CLvTab::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvTabVersion);
        ar.WriteCount(std::uint32_t(pages.size()));
        for (const QByteArray& page : pages)
            ar.WriteString(page);
        ar.WriteInt(tabStyle);
        ar.CloseBlock(block);
        return;
    }
    const int v = ar.ReadInt();
    // A record below version 2 has no page list and leaves the control without pages, even the
    // default one.
    pages.clear();
    if (v >= 2)
        for (std::uint32_t n = ar.ReadCount(); n > 0; --n)
            pages << ar.ReadString();
    if (v >= 3)
        tabStyle = ar.ReadInt();
    ar.CloseBlock(block);
}

int CLvTab::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    if (!parent)
        return 0;
    tabCtrl = new QTabBar(parent);
    tabCtrl->setExpanding(false);
    AttachWindow(tabCtrl, visibleNow);
    // The tabs are added before the signal is connected, because the first one becomes current by
    // itself and must not be reported.
    for (const QByteArray& page : pages)
        tabCtrl->addTab(FromCp1252(page));
    if (tabCtrl->count() > 0)
        tabCtrl->setCurrentIndex(0);
    // The view's reporting: a page the user chose, not one the host set.
    QObject::connect(tabCtrl, &QTabBar::currentChanged, tabCtrl, [this](int index) {
        if (GetMapApplication() && GetMapApplication()->IsSettingSecurity())
            return;
        if (changePending) {
            changePending = 0;
            return;
        }
        // The page index goes out as five digits, so page 3 is sent as 00003.
        SendEvent(3, QByteArray::number(index).rightJustified(5, '0'), "\r");
    });
    return 1;
}

void CLvTab::SetCurSel(int index)
{
    // Selecting the current page again would emit no signal, and changePending would stay set and
    // swallow the user's next choice.
    if (!tabCtrl || index == tabCtrl->currentIndex() || index < 0 || index >= tabCtrl->count())
        return;
    changePending = 1;
    tabCtrl->setCurrentIndex(index);
}

void CLvTab::SetSel(int index, int)
{
    SetCurSel(index);
}

void CLvTab::SelectItem(const QByteArray& text, int on)
{
    SetSel(text.trimmed().toInt(), on);
}

void CLvTab::SelectString(const QByteArray& text)
{
    SetCurSel(text.trimmed().toInt());
}

QByteArray CLvTab::GetValue()
{
    return QByteArray::number(tabCtrl ? tabCtrl->currentIndex() : 0);
}

void CLvTab::Draw(MapDC& dc)
{
    if (!drawSuspended)
        CLvObject::Draw(dc);
}
