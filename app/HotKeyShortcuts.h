#pragma once

#include <QHash>
#include <QObject>

class CHalvaneDoc;
class QShortcut;
class QWidget;

// The hot spots' Alt+letter keys as application shortcuts of the window:
// the document registers one per labelled hot spot, and the shortcut
// clicks that hot spot.
class HotKeyShortcuts : public QObject
{
    Q_OBJECT
public:
    HotKeyShortcuts(CHalvaneDoc& doc, QWidget& window);
    ~HotKeyShortcuts() override;

private:
    void Register(int id, int character);
    void Unregister(int id);

    CHalvaneDoc& m_doc;
    QWidget& m_window;
    QHash<int, QShortcut*> m_shortcuts;
};
