#pragma once

#include <QMainWindow>
#include <QPrinter>
#include <memory>

#include <QHash>

#include "EditController.h"
#include "EditDocument.h"
#include "EditorProfile.h"
#include "PropertiesCommand.h"
#include "RecentMaps.h"
#include "UndoStack.h"

class EditView;
class EditorMapOptions;
class EditorServerLink;
struct EditorOptionValues;
class ProcessRunner;
class QActionGroup;
class QPainter;
class Scanner;
class ScannerSources;
class QMenu;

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
    // A recent map of the File menu by its place; an entry that cannot be
    // opened leaves the list.
    bool OpenRecentMap(int index);
    const CRecentMapList& RecentMaps() const { return m_recent; }
    // File / Open...: the Open Map File dialog, then the map named there.
    void OnFileOpen();
    bool Save();
    bool SaveAsXml();
    void Undo();
    void Redo();

    // The command of a menu or toolbar id (tools 42771-42790, bars
    // 59392, 42920, 42921, 59393 ...); null for none.
    QAction* Command(int id) const { return m_commands.value(id); }
    // The map settings the Options sheet changes and the settings file
    // it writes them to.
    void SetMapOptions(EditorMapOptions* options, const QString& iniPath);
    // View / Options ...: the Options sheet; its values on OK.
    void OnOptions();
    void ApplyOptions(const EditorOptionValues& values);
    // Switches edit mode off: the map can no longer be saved.
    void LeaveEditMode();
    bool InEditMode() const { return m_editMode; }
    const QByteArray& PostScriptPrinter() const { return m_psPrinter; }

    // Select / Specific ID: the Select Specific ID dialog, then the object
    // of that ID alone.
    void OnSelectSpecificId();
    // View / Create Description Report: the report file, shown in the text
    // viewer.
    void OnCreateDescriptionReport();
    // File / Print: the map as PostScript to the PostScript printer (the
    // default queue when none is chosen); false after showing the failure.
    // Prints with the current settings (the default printer until the
    // print dialog or setup chose another).
    bool OnPrint();
    // The print dialog (printer and copies), then printing.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    // Tab-order mode on or off; leaving it after the order changed records
    // the step "tab order".
    void OnTabOrder();
    // File / Import backdrop: a picture file, or one page of a scanner; an
    // undo step "Import Backdrop", sent with the next save.
    void OnImportBackdropFile();
    void OnImportBackdropScanner();

    // The first showing: the saved placement (maximised when it was).
    void ShowWithPlacement();

    EditDocument& Document() { return m_document; }
    EditController& Controller() { return m_controller; }
    EditView* View() const { return m_view; }
    const QByteArray& MapName() const { return m_name; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The options the window starts from: recent maps, next ID, the
    // PostScript printer.
    void readSettings();
    void addFileMenu();
    // The recent maps between the File menu's separators.
    void addRecentMapItems(QMenu* file);
    void addEditMenu();
    // Properties, Help Text and Description on the View menu, a double
    // click and the properties of a newly created object.
    void addPropertyCommands(QMenu* view);
    void addLayoutMenu();
    using ArrangeAction = std::function<bool(const std::vector<CLvObject*>&)>;
    // A Layout command that arranges the selection as one undo step;
    // minimum: the objects it needs selected, as the options stand.
    void addArrangeCommand(QMenu* layout, int id, const QString& text, const QString& step,
                           std::function<size_t()> minimum, ArrangeAction arrange);
    void addAlignCommands(QMenu* layout);
    void addCenterCommands(QMenu* layout);
    void addSpaceCommands(QMenu* layout);
    void addSameSizeCommands(QMenu* layout);
    // The View menu and the three toolbars with the status bar.
    QMenu* addViewMenu();
    void addHelpMenu();
    void addSelectMenu();
    void addOrderCommands(QMenu* layout);
    void addToolBars();
    void updateToolChecks();
    QAction* command(int id, QAction* action);
    void savePlacement();
    void addRecentMap(const QByteArray& name);
    void updateTitle();
    QPrinter& printer();
    void leaveTabOrder();
    void addBackdropImport(QMenu* file);
    Scanner& scanner();
    void setBackdrop(const QImage& image);
    void paintPage(QPainter& painter, QPrinter& device);
    // Save only for a modified map in edit mode, Undo and Redo when there
    // is a step, the Layout commands with enough objects selected.
    void updateCommandStates();
    // The size of the screen holding the window.
    QSize displaySize() const;
    // Screens this high get the high-resolution images.
    bool largeScreen() const;
    // The Center option (0 window, 1 map, 2 dominant object).
    int centerChoice() const;
    // Asks "Save changes to ...?"; false when the close is abandoned.
    bool saveModified();

    EditorServerLink& m_link;
    EditorProfile m_profile;
    EditDocument m_document;
    UndoStack m_undo{m_document};
    EditController m_controller{m_document, m_undo};
    EditView* m_view;
    QByteArray m_name;
    bool m_editMode;
    QHash<int, QAction*> m_commands;
    std::unique_ptr<QPrinter> m_printer;
    QByteArray m_tabOrderSnapshot;
    std::unique_ptr<Scanner> m_scanner;
    // Listed off the UI thread when the import menu first shows; made after
    // the scanner and gone before it.
    std::unique_ptr<ScannerSources> m_scannerSources;
    QList<QPair<QAction*, std::function<size_t()>>> m_selectionCommands;
    QActionGroup* m_tools = nullptr;
    QMenu* m_toolbarsMenu = nullptr;
    std::optional<WindowPlacement> m_placement;
    CRecentMapList m_recent;
    EditorMapOptions* m_mapOptions = nullptr;
    QString m_iniPath;
    QByteArray m_psPrinter;
    ProcessRunner* m_programs = nullptr;
    // What the property dialogs work with: the selection, image fetches
    // and the map chooser on the editor's server.
    PropertyCommandHooks m_propertyHooks;
};
