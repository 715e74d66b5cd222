#pragma once

#include "EditorAttributes.h"
#include "ScreenMapFile.h"

#include <HalvaneView.h>

#include <QHash>
#include <memory>

class CLocalEditDoc;
class QAction;
class QToolBar;

// The view of the local screen editor: the terminal view's painting of the
// editor's screen, plus drawing tools, a selection that snaps to the cells,
// moving and copying blocks (with their hot spots, zones and controls),
// a tab-order mode, grid display and one level of undo and redo.
class CLocalEditView : public CHalvaneView
{
    Q_OBJECT

public:
    enum Command {
        SaveAndQuit = 32823,
        Properties = 32824,
        Undo = 32827,
        Redo = 32828,
        ShowGrid = 32829,
        ShowDots = 32830,
        FirstLineTool = 32833,
        LastLineTool = 32843,
        Brush = 32844,
        Select = 32845,
        Bitmap = 32846,
        HighlightImages = 32856,
        TabOrder = 32859,
    };
    static constexpr int MainToolBar = 173;
    static constexpr int ToolsToolBar = 179;
    static constexpr unsigned char DefaultBoxChar = 196;
    static constexpr ColorRef TabLabelBackground = 0x800000;

    CLocalEditView(CLocalEditDoc& doc, CHalvaneView* terminalView, QWidget* parent = nullptr);
    ~CLocalEditView() override;

    CLocalEditDoc& document() const { return m_doc; }

    // Controls are created disabled: they cannot be used while editing, and
    // never take the focus.
    int CreateOverlayControl(const OverlayControls::Request& request) override;
    int SyncControlsWithCursor(bool afterOutput) override;
    void cursorStepped(int col, int row) override;

    // The view's part of the screen file.
    ScreenMapViewData ViewData() const;

    // The two toolbars (173 and 179) with the editor's commands; each
    // action's object name is its command id.
    QList<QToolBar*> CreateToolBars(QWidget* parent);
    QAction* action(int id) const { return m_actions.value(id); }
    // Runs a command of the toolbars (the document's two go out as
    // documentCommand).
    void OnCommand(int id);

    // Commands.
    void OnUndo();
    void OnRedo();
    void OnGridDots(int id);
    void OnDrawTool(int id);
    void OnHighlightImages();
    void OnTabOrder();

    // Editing.
    void FillArea(int left, int top, int right, int bottom, int attribute, int character);
    void SelectCells(CellRect rect);
    void DropSelection();
    // Moves (copy: copies) the selected block, with its hot spots, zones
    // and the controls whose centre lies in it, to destination.
    void MoveSelection(CellRect destination, bool copy);
    void DeleteSelection();
    // What the area dialog shows of the selection: its top-left cell, the
    // hot spot there and the selected control.
    EditorAttributes::AreaProperties AreaPropertiesOfSelection() const;
    // The dialog's OK: the selection becomes a zone of the format and takes
    // the attribute, then a hot spot or a control as the kind says.
    void ApplyAreaProperties(const EditorAttributes::AreaProperties& area);
    // True when the selection is an existing hot spot or the selected
    // control (whose cursor cell a change may carry to others).
    bool SelectionHasCursorCell() const;
    // After the edited one's cursor cell changed from oldCell to newCell
    // (0-based column, row): scope 1 gives every control of its type (for
    // a hot spot: every hot spot) that had oldCell the new one, scope 2
    // every control and hot spot.
    void MassUpdateCursorCells(int scope, bool hotSpot, int type, QPoint oldCell, QPoint newCell);
    // The picture whose rectangle is the selection (or holds its corner);
    // -1 when none.
    int PictureOfSelection() const;
    // The picture dialog's outcome for the selection: the picture is added
    // (index -1) or updated, or removed.
    void ApplyPicture(int index, const ScreenMapPicture& picture, bool remove);
    // Takes an undo snapshot; false (reported) when none could be made.
    bool SaveUndoState();

    // State.
    int tool() const { return m_tool; }
    int gridMode() const { return m_gridMode; }
    unsigned char boxChar() const { return m_boxChar; }
    unsigned char brushAttribute() const { return m_brushAttribute; }
    void SetBrushAttribute(unsigned char attribute) { m_brushAttribute = attribute; }
    bool highlightImages() const { return m_highlightImages; }
    bool tabOrderMode() const { return m_tabOrderMode; }
    std::optional<CellRect> selection() const { return m_selection; }
    int selectedControl() const { return m_selectedControl; }
    bool canUndo() const { return m_undo != nullptr; }
    bool canRedo() const { return m_redo != nullptr; }

signals:
    // 32823 and 32824 belong to the document's owner.
    void documentCommand(int id);
    // Choosing the brush while it is the tool asks for its attribute.
    void brushAttributeRequested();
    // The right button inside the selection asks for its properties.
    void areaPropertiesRequested();
    // With the Bitmap tool: for the selection's picture.
    void pictureDialogRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Snapshot;
    enum class Drag { None, RubberBand, MoveBlock, MoveControl, Paint };

    QPoint CellAt(const QPointF& position) const;
    // Over the selection the move cursor, with the brush the cross, with a
    // line piece the arrow, else the terminal's.
    void UpdateCursorShape(QPoint cell);
    void UpdateActions();
    void PaintRun(QPoint cell);
    void OnTabOrderClick(QPoint cell, bool ctrl);
    void EndTabOrder();
    int ControlAt(QPoint cell) const;
    // The overlay controls replaced by the given list, in its order.
    void ReplaceControls(const QList<ScreenMapControl>& controls);
    // The pictures replaced by the given list: the background is set again
    // and each picture merged into it.
    void ReplacePictures(const QList<ScreenMapPicture>& pictures);
    int PictureAt(QPoint cell) const;
    void MoveSelectedPicture(CellRect destination, bool copy);
    void MoveSelectedControl(CellRect destination, bool copy);
    std::unique_ptr<Snapshot> TakeSnapshot() const;
    void RestoreSnapshot(const Snapshot& snapshot);
    void RepaintCells(const CellRect& rect);

    CLocalEditDoc& m_doc;
    CHalvaneView* m_terminalView;
    QHash<int, QAction*> m_actions;
    int m_tool = Select;
    int m_gridMode = 0;
    unsigned char m_brushAttribute = '0';
    unsigned char m_boxChar = DefaultBoxChar;
    QPoint m_lastCell{-1, -1};
    std::optional<CellRect> m_selection;
    int m_selectedControl = -1;
    std::unique_ptr<Snapshot> m_undo;
    std::unique_ptr<Snapshot> m_redo;
    bool m_tabOrderMode = false;
    std::optional<CellRect> m_savedSelection;
    int m_nextTabIndex = 0;
    bool m_highlightImages = false;
    Drag m_drag = Drag::None;
    QPoint m_dragStart;
    QPoint m_dragNow;
};
