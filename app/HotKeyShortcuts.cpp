/*
 * Connects the document's hot-key callbacks to Qt shortcuts: a registration creates a shortcut
 * kept under its id, and pressing it passes that id back to the document.
 */
#include "HotKeyShortcuts.h"

#include <HalvaneDoc.h>

#include <QShortcut>
#include <QWidget>

HotKeyShortcuts::HotKeyShortcuts(CHalvaneDoc& doc, QWidget& window) : QObject(&window), m_doc(doc), m_window(window)
{
    m_doc.hotSpots.registerHotKey = [this](int id, int character) { Register(id, character); };
    m_doc.hotSpots.unregisterHotKey = [this](int id) { Unregister(id); };
}

HotKeyShortcuts::~HotKeyShortcuts()
{
    // The callbacks capture this object, so they must be cleared before it goes; the document
    // therefore has to outlive it.
    m_doc.hotSpots.registerHotKey = nullptr;
    m_doc.hotSpots.unregisterHotKey = nullptr;
}

void HotKeyShortcuts::Register(int id, int character)
{
    // An id registered again gets a new shortcut; without this the old one would stay active but
    // be lost from the map.
    Unregister(id);
    const QKeySequence keys(QKeyCombination(Qt::AltModifier, Qt::Key(QChar(character).toUpper().unicode())));
    auto* shortcut = new QShortcut(keys, &m_window, nullptr, nullptr, Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, id] { m_doc.OnHotKey(id); });
    m_shortcuts.insert(id, shortcut);
}

void HotKeyShortcuts::Unregister(int id)
{
    // An unknown id yields a null pointer, which delete ignores.
    delete m_shortcuts.take(id);
}
