#pragma once

#include "PointsDialog.h"
#include "RaiPoints.h"
#include "TvDialog.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The picture of the RAI dialog (1212): the picture, then the points as
// red circles with their letters; a click marks or removes a point.
class CRaiStatic : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PictureSize = 580;

    CRaiStatic(RaiPoints& points, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RaiPoints& m_points;
};

// The RAI dialog (template 224): marks up to 26 points on the picture and
// saves them to the points file.
class RAI : public CTvDialog
{
    Q_OBJECT

public:
    enum Id { ResourceId = 224, SaveId = 1, ExitId = 2, ClearId = 3, StartOverId = 4, HeaderId = 1200, PictureId = 1212 };

    RAI(const QString& dataFile, int maxPoints, QWidget* parent = nullptr);

    int exec() override;
    RaiPoints& points() { return m_points; }
    void OnSave();

private:
    // Shrinks a window taller or wider than the screen, and its picture,
    // and keeps both client sizes for the point conversion.
    void FitToScreen();

    QString m_dataFile;
    RaiPoints m_points;
    QLabel* m_header;
    CRaiStatic* m_picture;
    QPushButton* m_buttons[4];
};

// The points dialog of host command 0xF1 over the terminal view.
class RaiPointsDialog : public PointsDialog
{
public:
    explicit RaiPointsDialog(QWidget* parent) : m_parent(parent) {}
    int run(CHalvaneDoc& doc, const QByteArray& pointsFile, int maxPoints) override;

private:
    QPointer<QWidget> m_parent;
};
