/*
 * Switches the map view in and out of security set-up and turns right clicks into security
 * dialogs. Start puts an event filter on the application; FilterEvent then lets through what lies
 * outside the canvas and hands the rest to the set-up or the information handling, by the
 * m_securitySetup flag. In set-up mode a click is resolved to an object or the map, and the
 * dialog's result goes into the records that the document holds. LoadAllSecurity is called on
 * entering the mode and SaveSecurity on leaving it.
 */
#include "MapSecuritySetup.h"

#include "LvEditView.h"
#include "MapSecurityDlg.h"
#include "MapSecurityObjDlg.h"
#include "WidgetCast.h"

#include <LvEditDoc.h>
#include <LvMap.h>
#include <LvObject.h>
#include <MapSecurity.h>
#include <MapSecurityApplication.h>
#include <MessageBox.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QTabBar>

namespace {

// Sees every event of the application for the set-up mode's clicks and keys
// on the objects' windows; the view's own handling of an object's window
// runs once, from that window's filter.
class SecurityEventFilter : public QObject
{
public:
    explicit SecurityEventFilter(MapSecuritySetup& setup) : m_setup(setup) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return m_setup.FilterEvent(watched, event); }

private:
    // This setup object owns the filter and so outlives it; destroying the filter also takes it
    // off the application.
    MapSecuritySetup& m_setup;
};

} // namespace

MapSecuritySetup::MapSecuritySetup(CLvEditView& view, CLvEditDoc& doc, QWidget& canvas)
    : m_view(view), m_doc(doc), m_canvas(canvas)
{
}

void MapSecuritySetup::Start()
{
    if (!m_doc.IsSecurityEnabled())
        return;
    // The filter doubles as the mark of a first run: a second Start only asks for the security
    // again, without a second filter or shortcut.
    if (!m_applicationFilter) {
        // Clicks on the objects' windows count as clicks on the map.
        m_applicationFilter = std::make_unique<SecurityEventFilter>(*this);
        qApp->installEventFilter(m_applicationFilter.get());
        auto* toggle = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), &m_view);
        toggle->setContext(Qt::WindowShortcut);
        QObject::connect(toggle, &QShortcut::activated, &m_view, [this] { ToggleSecuritySetupMode(); });
    }
    m_doc.RequestAllSecurity();
}

void MapSecuritySetup::ToggleSecuritySetupMode()
{
    IMapSecurityApplication* app = GetMapSecurityApplication();
    // The right to set security is tested on entering only, so a user in the mode can get out even
    // if it has been withdrawn.
    if (!m_securitySetup && m_doc.GetSecurityPermission() == 0 && !(app && app->IsMapSecurityAllowed()))
        return;
    const bool on = !m_securitySetup;
    QWidget* frame = m_view.window();
    if (on) {
        // Saved before the change so that leaving restores it exactly; "Plant" becomes "Plant
        // ***SETTING SECURITY***", or the marker alone with several session windows.
        m_titleBeforeSetup = frame->windowTitle();
        frame->setWindowTitle(app && app->HasSeveralSessionWindows()
                                  ? QStringLiteral("***SETTING SECURITY***")
                                  : QStringLiteral("%1 ***SETTING SECURITY***").arg(m_titleBeforeSetup));
    } else {
        frame->setWindowTitle(m_titleBeforeSetup);
    }
    SetSecuritySetupMode(on);
}

void MapSecuritySetup::SetSecuritySetupMode(bool on)
{
    if (m_doc.GetGroupList().isEmpty())
        m_doc.RequestGroups();
    m_securitySetup = on;
    if (IMapSecurityApplication* app = GetMapSecurityApplication())
        app->SetSettingSecurity(on);
    for (const auto& o : m_doc.GetObjects()) {
        int tabId = 0;
        int page = 0;
        o->GetTabPosition(&tabId, &page);
        // Objects on a tab page that is not showing are passed over; a tabId of 0 qualifies
        // whatever the page.
        if (tabId == 0 || o->GetPageVisible())
            o->OverrideAccess(on);
    }
    if (on)
        m_doc.LoadAllSecurity();
    else
        m_doc.SaveSecurity();
    m_view.SetPartialUpdate(true);
    m_doc.UpdateAllViews(nullptr);
    m_view.SetPartialUpdate(false);
}

CLvObject* MapSecuritySetup::securityObjectAt(const QPoint& at, bool mapsOnly)
{
    if (!mapsOnly)
        return m_view.ObjectFromPoint(at.x(), at.y(), 0);
    // No break below: where embedded maps overlap, the last in the object order wins. normalized
    // lets a rectangle with swapped corners contain points too.
    CLvObject* found = nullptr;
    for (const auto& o : m_doc.GetObjects())
        if (dynamic_cast<CLvMap*>(o.get()) && o->rect.ToQRect().normalized().contains(at))
            found = o.get();
    return found;
}

void MapSecuritySetup::SecurityRightClick(QWidget* clicked, const QPoint& at, bool mapsOnly)
{
    // The exempt test stands before the map test, so an exempt embedded map gets the message and
    // not the dialog.
    CLvObject* o = clickedObject(clicked, at, mapsOnly);
    if (!o)
        EditMapSecurity({});
    else if (o->IsSecurityExempt())
        MessageBox::show(QStringLiteral("Security cannot be setup on this object"));
    else if (dynamic_cast<CLvMap*>(o))
        EditMapSecurity(o->GetValue());
    else
        EditObjectSecurity(o);
}

bool MapSecuritySetup::FilterEvent(QObject* watched, QEvent* event)
{
    QWidget* widget = AsWidget(watched);
    // The dialogs are windows of their own, which isAncestorOf does not count, so their clicks and
    // keys get through even in set-up mode.
    if (!widget || (widget != &m_canvas && !m_canvas.isAncestorOf(widget)))
        return false;
    return m_securitySetup ? filterSetupEvent(widget, event) : filterInfoClick(widget, event);
}

bool MapSecuritySetup::filterSetupEvent(QWidget* widget, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // A double click follows a press that has already been answered, so it is only
            // swallowed.
            if (type == QEvent::MouseButtonPress)
                SecurityRightClick(widget, mouse->position().toPoint(),
                                   mouse->modifiers() == Qt::ControlModifier);
            return true;
        }
        // Alt with a click on a tab switches the page; other clicks do nothing.
        return !(mouse->modifiers() & Qt::AltModifier && qobject_cast<QTabBar*>(widget));
    }
    if (type == QEvent::MouseButtonRelease)
        return true;
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    }
    return false;
}

void MapSecuritySetup::EditMapSecurity(const QByteArray& mapName)
{
    CMapSecuritySetting* record = securityRecordOf(mapName);
    if (!record)
        return;
    MapSecurityDlgData data;
    data.enabled = record->GetEnabled() != 0;
    data.mapName = record->GetName();
    data.mapText = record->GetText();
    data.groups = m_doc.GetGroupList();
    record->GetList(FullAccessList, &data.full);
    record->GetList(ReadOnlyList, &data.readOnly);
    record->GetList(SetSecurityList, &data.setSecurity);
    CMapSecurityDlg dialog(data, &m_view);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const MapSecurityDlgData result = dialog.Result();
    record->SetEnabled(result.enabled ? 1 : 0);
    record->SetList(FullAccessList, result.full);
    record->SetList(ReadOnlyList, result.readOnly);
    record->SetList(SetSecurityList, result.setSecurity);
}

void MapSecuritySetup::EditObjectSecurity(CLvObject* object)
{
    ObjSecurityDlgData data;
    data.groups = m_doc.GetGroupList();
    // The last record that holds the object supplies the texts and takes the result; without one
    // the dialog still opens, but last stays null and OK stores nothing.
    CSecuritySetting* last = nullptr;
    for (CMapSecuritySetting& record : m_doc.GetSecurityRecords()) {
        CSecuritySetting* setting = record.FindObject(object->ID);
        if (!setting)
            continue;
        // The object's lists are not offered while its map's security is off; after the map dialog
        // the user has to click the object again.
        if (!record.GetEnabled()) {
            if (MessageBox::show(QStringLiteral("Map Security is not enabled on this map. Setup now?"),
                                 MessageBox::YesNo, MessageBox::Question) == MessageBox::IdYes)
                EditMapSecurity(record.GetName());
            return;
        }
        setting->GetList(FullAccessList, &data.full);
        setting->GetList(ReadOnlyList, &data.readOnly);
        // An object with no lists of its own starts from the map's, and OK then stores those as
        // the object's own.
        if (data.full.isEmpty() && data.readOnly.isEmpty()) {
            record.GetList(FullAccessList, &data.full);
            record.GetList(ReadOnlyList, &data.readOnly);
        }
        data.objectId = QByteArray::number(setting->GetId());
        data.objectDescription = MapSecurity::ShownLine(setting->GetName());
        data.mapName = record.GetName();
        data.mapText = record.GetText();
        last = setting;
    }
    CObjSecurityDlg dialog(data, &m_view);
    if (dialog.exec() != QDialog::Accepted || !last)
        return;
    const ObjSecurityDlgData result = dialog.Result();
    last->SetList(FullAccessList, result.full);
    last->SetList(ReadOnlyList, result.readOnly);
}
