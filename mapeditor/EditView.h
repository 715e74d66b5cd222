#pragma once

#include <QAbstractScrollArea>
#include <QTimer>

#include "ViewLayout.h"

class EditController;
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

    // Takes the map's margins and centring and computes the scroll extent
    // anew (after any change of the map).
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
    void OnShowAllIds();

signals:
    void mapChanged();
    // A left-button press ended (the tool may be the grabber again).
    void pressHandled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setOptions(const ViewOptions& options);
    void syncLayout();
    // A drag position in client coordinates: scrolls when it lies beyond
    // the edge and keeps the timer going while it does.
    void dragTo(QPoint client);
    void OnAutoScrollTimer();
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
};
