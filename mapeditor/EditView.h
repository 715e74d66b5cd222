#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QRegion>
#include <QTimer>

#include "Arrange.h"
#include "GridSnap.h"
#include "ViewLayout.h"

class CLvObject;
class EditController;
class QLabel;
class EditDocument;
class EditorProfile;

// The editing view: a scrolled surface that shows the map at its margins,
// centred in the window, with the selection's handles and the drag
// outlines, and hands mouse and keys to the controller in map coordinates.
// A drag held beyond the window's edge keeps scrolling.
class EditView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    EditView(EditDocument& document, EditController& controller, EditorProfile& profile,
             QWidget* parent = nullptr);

    // A map was loaded (opened, or undo and redo): show-all-IDs and the
    // hover state are cleared and the layout computed anew.
    void OnInitialUpdate();
    // Takes the map's margins and centring and computes the scroll extent
    // anew (after any change of the map); the hover state starts again.
    void UpdateScrollSizes();
    const ViewLayout& Layout() const { return m_layout; }
    // Client (viewport) point of a map point.
    QPoint MapToClient(QPoint map) const { return m_layout.MapToClient(map); }

    // View / Margins, Backdrop, Map, Alternate: toggled, written to the
    // profile, repainted.
    const ViewOptions& Options() const { return m_options; }
    void OnViewMargins();
    void OnViewBackdrop();
    void OnViewMap();
    void OnViewAlternate();
    bool ShowAllIds() const { return m_showAllIds; }
    // The grid settings: set on the view (repainted) and written to the
    // profile.
    const GridOptions& Grid() const;
    // Tab-order mode: numbered labels over the objects that take the focus;
    // clicks on them set the order.
    bool InTabOrderMode() const { return m_tabOrder.active; }
    void EnterTabOrderMode();
    // Whether the clicks changed the order since the mode was entered.
    bool LeaveTabOrderMode();
    void SetGridOptions(const GridOptions& options);
    void OnShowAllIds();
    // The tip "ID=%d" of the object the pointer rests on, once shown.
    QLabel* HoverTip() const { return m_hoverTip; }
    CLvObject* HoverObject() const { return m_hover; }

    static constexpr int kHoverTipMs = 500;

signals:
    void mapChanged();
    // A left-button press ended (the tool may be the grabber again).
    void pressHandled();
    // A click ended tab-order mode (it hit no label, or gave the last number).
    void tabOrderEnded();
    // The right button or Enter: the properties of the selected object
    // (whatever lies under the pointer; nothing when none is selected).
    void propertiesRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab select the next or previous object.
    bool focusNextPrevChild(bool next) override;
    void leaveEvent(QEvent* event) override;

private:
    void setOptions(const ViewOptions& options);
    void syncLayout();
    // A drag position in client coordinates: scrolls when it lies beyond
    // the edge and keeps the timer going while it does.
    void dragTo(QPoint client);
    // Where the drag outlines and the selection lie, in client coordinates.
    QRegion dragDamage() const;
    void OnAutoScrollTimer();
    // The pointer moved with no button down: hover object, tip timer and
    // cursor.
    void trackHover(QPoint client);
    void OnHoverTimer();
    void destroyHoverTip();
    void updateCursor(QPoint client, bool ctrl);
    // A press on a tab of a tab control's strip shows that page.
    void showTabPageAt(QPoint map);
    // The map (background, grid, backdrop, margins, objects but skipped)
    // in the client rectangle, and the selection's handles and the drag
    // outlines over it.
    void paintScene(class QPainter& painter, const QRect& client, const CLvObject* skipped) const;
    void paintSelection(class QPainter& painter, const QRect& client) const;
    void drawTabOrderLabels(class QPainter& painter) const;
    void drawMargins(class QPainter& painter) const;
    void drawGrid(class QPainter& painter) const;
    void drawIdBoxes(class QPainter& painter) const;

    EditDocument& m_document;
    EditController& m_controller;
    EditorProfile& m_profile;
    ViewLayout m_layout;
    ViewOptions m_options;
    bool m_showAllIds = false;
    QTimer m_autoScroll;
    QPoint m_lastDragPoint;
    QTimer m_hoverTimer;
    CLvObject* m_hover = nullptr;
    QLabel* m_hoverTip = nullptr;
    QPoint m_lastPointer{-1, -1};
    TabOrderMode m_tabOrder;
    // the map as a drag found it
    QPixmap m_dragFrame;
};
