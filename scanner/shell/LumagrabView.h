#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <tuple>

class ScanDocument;

// Shows the current page at its zoom and lets the user drag the crop
// rectangle; carries the view's page commands.
class CLumagrabView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit CLumagrabView(ScanDocument& document, QWidget* parent = nullptr);

    // Copies the page (index -1: the current one) into the view bitmap when
    // it or its settings changed, or always when forced.
    void LoadPage(bool force, int index = -1, bool redraw = true);

    const QImage& viewBitmap() const { return m_viewBitmap; }
    int zoom() const { return m_zoom; }
    bool pageShown() const { return !m_viewBitmap.isNull(); }
    QRect cropRect() const { return m_crop; }

    // "%dx%d %d-bit %s" of the view bitmap; empty without a page.
    QString imageDescription() const;

public slots:
    void OnEnlarge();
    void OnReduce();
    void OnRotate();
    void OnCrop();
    void OnScroll(int dx, int dy);

signals:
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using PageKey = std::tuple<int, int, int, int, int, int, int, int, QRect>;
    enum class Drag { None, Band, Move, Resize };

    QPoint scrollPosition() const;
    void resetScrollSizes();
    void OnAutoScroll();
    QRect draggedRect() const;

    ScanDocument& m_document;
    QImage m_viewBitmap;
    PageKey m_shownKey{};
    bool m_hasKey = false;
    int m_zoom = 100;
    QRect m_crop;          // in image coordinates at the current zoom
    Drag m_drag = Drag::None;
    QPoint m_anchor;       // image coordinates where the drag began
    QPoint m_pointer;      // image coordinates of the pointer
    QRect m_dragStartRect;
    QTimer m_autoScroll;
};
