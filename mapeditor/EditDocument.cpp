/*
 * Adds and removes objects, marking the document modified only when the list really changed, and
 * turns the whole map into an archive and back. LoadSnapshot builds on this: it empties the
 * document, then reads the archive into it.
 */
#include "EditDocument.h"

#include <QBuffer>

#include "LvObject.h"

std::unique_ptr<CLvObject> EditDocument::AddObject(std::unique_ptr<CLvObject> object,
                                                   QByteArray* error)
{
    const int id = m_ids.AssignNewId(m_objects);
    // An ID of 0 means none was free: list and modified flag stay as they were and the caller owns
    // the object again.
    if (!id) {
        if (error)
            *error = kNoFreeIdMessage;
        return object;
    }
    object->ID = id;
    m_objects.AddTail(std::move(object));
    SetModifiedFlag(true);
    return nullptr;
}

bool EditDocument::RemoveObject(CLvObject* object)
{
    const int index = IndexOf(object);
    if (index < 0)
        return false;
    m_objects.RemoveAt(index);
    SetModifiedFlag(true);
    return true;
}

int EditDocument::IndexOf(const CLvObject* object) const
{
    for (int i = 0; i < m_objects.GetCount(); ++i)
        if (m_objects.GetAt(i) == object)
            return i;
    return -1;
}

void EditDocument::DeleteContents()
{
    m_objects.RemoveAll();
    m_pages.Clear();
    m_backdrop = QImage();
    // Any header field not copied back below falls to its default, so a new field that must
    // survive needs a line here.
    const MapHeader kept = m_header;
    m_header = MapHeader();
    m_header.mapRect = kept.mapRect;
    m_header.mapFont = kept.mapFont;
    m_header.view = kept.view;
    m_header.scrollbars = kept.scrollbars;
    m_header.appcode = kept.appcode;
    m_header.custcode = kept.custcode;
    m_header.torv = kept.torv;
    m_modified = false;
}

QByteArray EditDocument::Serialize() const
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    WriteMapArchive(buffer, m_objects, m_header);
    return out;
}

bool EditDocument::Deserialize(const QByteArray& archive)
{
    QBuffer buffer;
    buffer.setData(archive);
    buffer.open(QIODevice::ReadOnly);
    const bool ok = ReadMapArchive(buffer, m_objects, m_header).objects.ok;
    m_pages.ApplyTo(m_objects);
    return ok;
}

void EditDocument::LoadSnapshot(const QByteArray& snapshot)
{
    const QImage backdrop = m_backdrop;
    const TabPages pages = m_pages;
    DeleteContents();
    // The pages must be back before Deserialize, which applies them to the objects it has just
    // read.
    m_pages = pages;
    Deserialize(snapshot);
    m_backdrop = backdrop;
    SetModifiedFlag(true);
}
