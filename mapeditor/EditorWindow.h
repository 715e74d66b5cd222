#pragma once

#include <QMainWindow>
#include <memory>

#include "EditController.h"
#include "EditDocument.h"
#include "UndoStack.h"

class EditView;
class EditorServerLink;

// The editor's main window: one map, its editing view, the File and Edit
// commands. Saving uploads to the editor's map server.
class EditorWindow : public QMainWindow
{
    Q_OBJECT
public:
    EditorWindow(EditorServerLink& link, bool editMode, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Opens the map of the reference; false when nothing could be opened.
    bool OpenMap(const QByteArray& reference);
    // File / Open...: the Open Map File dialog, then the map named there.
    void OnFileOpen();
    bool Save();
    bool SaveAsXml();
    void Undo();
    void Redo();

    EditDocument& Document() { return m_document; }
    EditView* View() const { return m_view; }
    const QByteArray& MapName() const { return m_name; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addLayoutMenu();
    void updateTitle();
    // Asks "Save changes to ...?"; false when the close is abandoned.
    bool saveModified();

    EditorServerLink& m_link;
    EditDocument m_document;
    UndoStack m_undo{m_document};
    EditController m_controller{m_document, m_undo};
    EditView* m_view;
    QByteArray m_name;
    bool m_editMode;
};
