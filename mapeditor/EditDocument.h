#pragma once

#include <QByteArray>
#include <QImage>
#include <memory>

#include "LvObList.h"
#include "MapArchive.h"
#include "ObjectIds.h"
#include "TabPages.h"
#include "UndoStack.h"

class CLvObject;

// The map being edited: its objects in drawing order, its header, the
// modified flag and the IDs of new objects. Its whole state is a map
// archive, which is also what the undo list keeps.
class EditDocument : public IUndoDocument
{
public:
    explicit EditDocument(bool editMode = true) : m_editMode(editMode) {}

    CLvObList& Objects() { return m_objects; }
    const CLvObList& Objects() const { return m_objects; }
    MapHeader& Header() { return m_header; }
    const MapHeader& Header() const { return m_header; }
    ObjectIdAllocator& Ids() { return m_ids; }
    // The page each tab control shows while the map is designed.
    TabPages& Pages() { return m_pages; }
    const TabPages& Pages() const { return m_pages; }
    // The picture shown behind the design; null without one.
    const QImage& Backdrop() const { return m_backdrop; }
    void SetBackdrop(const QImage& image) { m_backdrop = image; }
    // The map server the backdrop was read from or last sent to; a save
    // sends the backdrop when it changed or the editor's server differs.
    const QByteArray& BackdropServer() const { return m_backdropServer; }
    void SetBackdropServer(const QByteArray& server) { m_backdropServer = server; }
    bool IsBackdropChanged() const { return m_backdropChanged; }
    void SetBackdropChanged(bool changed) { m_backdropChanged = changed; }

    // Leaving edit mode: from then on nothing can be marked for saving.
    void SetEditMode(bool on) { m_editMode = on; }
    bool InEditMode() const { return m_editMode; }
    // Setting takes effect only in edit mode; clearing always does.
    void SetModifiedFlag(bool on) { m_modified = on && m_editMode; }
    bool IsModified() const { return m_modified; }

    // Gives the object a new ID and appends it. Refused (the object is
    // returned back, the error text set) when no ID is free.
    std::unique_ptr<CLvObject> AddObject(std::unique_ptr<CLvObject> object, QByteArray* error);
    bool RemoveObject(CLvObject* object);
    CLvObject* FindObject(int id) const { return FindObjectById(m_objects, id); }
    int IndexOf(const CLvObject* object) const;

    // Empties the map and drops the backdrop; the map rectangle, font and
    // codes stay.
    void DeleteContents();

    // The map archive of the whole document, and reading one back
    // (false when the object list is corrupt).
    QByteArray Serialize() const;
    bool Deserialize(const QByteArray& archive);

    QByteArray SaveSnapshot() const override { return Serialize(); }
    // Undo and redo never change the backdrop image.
    void LoadSnapshot(const QByteArray& snapshot) override;

private:
    CLvObList m_objects;
    MapHeader m_header;
    ObjectIdAllocator m_ids;
    TabPages m_pages;
    QImage m_backdrop;
    QByteArray m_backdropServer;
    bool m_backdropChanged = false;
    bool m_editMode;
    bool m_modified = false;
};
