#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class CLvEditDoc;
class CLvEditView;
class CLvObject;
class CMapSecuritySetting;
class QEvent;
class QObject;
class QPoint;
class QWidget;

// Map security on the map view: the set-up mode (Ctrl+Shift+R, when the user
// may set security) in which a right click edits the security of the map or
// of the object under the pointer and other clicks and keys on the map do
// nothing, and outside it the information dialogs that Ctrl with the right
// button shows.
class MapSecuritySetup
{
public:
    MapSecuritySetup(CLvEditView& view, CLvEditDoc& doc, QWidget& canvas);

    // After the first showing of a map with security: the set-up key, the
    // watch on the objects' windows, and the map's security asked for.
    void Start();
    void SetSecuritySetupMode(bool on);
    bool IsSecuritySetupMode() const { return m_securitySetup; }
    // Ctrl+Shift+R: set-up mode on or off, when the user may set security.
    void ToggleSecuritySetupMode();
    // Set-up mode's handling of an event for the canvas or an object window,
    // and outside it the information click; true when the event is used up.
    bool FilterEvent(QObject* watched, QEvent* event);

private:
    bool filterSetupEvent(QWidget* widget, QEvent* event);
    void EditMapSecurity(const QByteArray& mapName);
    void EditObjectSecurity(CLvObject* object);
    // A right click on the canvas or an object's window at the point (its
    // coordinates) in set-up mode (with Ctrl only embedded maps are hit).
    void SecurityRightClick(QWidget* clicked, const QPoint& at, bool mapsOnly);
    CLvObject* securityObjectAt(const QPoint& at, bool mapsOnly);
    // Outside set-up mode Ctrl with the right button shows what the map's
    // security knows of the object under the pointer; true when used up.
    bool filterInfoClick(QWidget* watched, QEvent* event);
    // The object a right click on the widget (canvas or an object's window)
    // at the point (widget coordinates) is for.
    CLvObject* clickedObject(QWidget* watched, const QPoint& at, bool mapsOnly);
    // The record of the map: the first one named so, else the last one;
    // the main map's record for an empty name. None without records.
    CMapSecuritySetting* securityRecordOf(const QByteArray& mapName);
    // The information dialogs: a map's security record, an object's.
    void ShowObjectInfo(const QByteArray& mapName);
    void ShowObjectSecurityInfo(const CLvObject* object);

    CLvEditView& m_view;
    CLvEditDoc& m_doc;
    QWidget& m_canvas;
    bool m_securitySetup = false;
    // Watches the whole application once a map with security showed.
    std::unique_ptr<QObject> m_applicationFilter;
    QString m_titleBeforeSetup;
};
