/*
 * Shows a body picture on which the user marks lettered points, and maps the outcome to a message
 * box result for the host command. The dialog owns the point set and the picture widget holds a
 * reference to it, so a change made by a button must be followed by a repaint of the picture.
 * Before showing, exec() first fits the window to the monitor and then loads the file, because
 * loading converts coordinates with the scale that fitting sets. The points are written back only
 * through the save button.
 */
#include "RaiDialog.h"

#include "HostArguments.h"

#include <MessageBox.h>
#include <Monitors.h>

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

CRaiStatic::CRaiStatic(RaiPoints& points, QWidget* parent) : QWidget(parent), m_points(points)
{
    setObjectName(QString::number(RAI::PictureId));
    setFixedSize(PictureSize, PictureSize);
}

namespace {

// A standing body seen from the front, in a box of 100 × 100 units, so
// that the user marks the points on a body.
QPainterPath BodyOutline()
{
    QPainterPath body;
    body.addEllipse(QRectF(44, 2, 12, 14)); // head
    // Starts a second subpath at y = 16, where the head ends. It is left open at the neck: the
    // fill closes it, but no line is drawn there.
    body.moveTo(47, 16); // neck and left side
    body.lineTo(47, 19);
    body.lineTo(36, 22);
    body.lineTo(29, 44); // left arm
    body.lineTo(27, 56);
    body.lineTo(31, 56);
    body.lineTo(34, 45);
    body.lineTo(38, 32);
    body.lineTo(39, 52); // left side of the trunk
    body.lineTo(38, 74); // left leg
    body.lineTo(39, 96);
    body.lineTo(47, 96);
    body.lineTo(48, 74);
    body.lineTo(50, 56); // crotch
    body.lineTo(52, 74);
    body.lineTo(53, 96); // right leg
    body.lineTo(61, 96);
    body.lineTo(62, 74);
    body.lineTo(61, 52);
    body.lineTo(62, 32); // right arm
    body.lineTo(66, 45);
    body.lineTo(69, 56);
    body.lineTo(73, 56);
    body.lineTo(71, 44);
    body.lineTo(64, 22);
    body.lineTo(53, 19);
    body.lineTo(53, 16);
    return body;
}

// Maps the 100-unit box onto the area, so a 580-pixel picture scales by 5.8. The cosmetic pen
// stays 2 pixels wide at any scale, and restore() returns the painter to widget pixels for the
// points.
void DrawBodyOutline(QPainter& p, const QRect& area)
{
    p.save();
    p.translate(area.topLeft());
    p.scale(area.width() / 100.0, area.height() / 100.0);
    QPen pen(QColor(64, 64, 64));
    pen.setCosmetic(true);
    pen.setWidth(2);
    p.setPen(pen);
    p.setBrush(QColor(255, 232, 214));
    p.drawPath(BodyOutline());
    p.restore();
}

} // namespace

void CRaiStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::darkGray);
    // drawRect reaches one pixel beyond the given width and height, so the rectangle is reduced to
    // keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing);
    DrawBodyOutline(p, rect());
    const QList<QPoint>& points = m_points.points();
    for (qsizetype i = 0; i < points.size(); ++i) {
        // A 20-pixel circle around the point. Clicked points stay 10 pixels away from the edges,
        // so their circles are not cut off.
        const QRect square(points[i] - QPoint(10, 10), QSize(20, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(square);
        p.setPen(Qt::white);
        // The letter comes from the position in the list, so removing B turns C into B. The limit
        // of 26 points keeps it within A to Z.
        p.drawText(square, Qt::AlignCenter, QString(QChar('A' + int(i))));
    }
}

void CRaiStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Passes the current size, which may be smaller than PictureSize after fitting, and repaints
    // only if a point was added or removed.
    if (m_points.Click(event->position().toPoint(), width(), height()) != RaiPoints::Ignored)
        update();
}

RAI::RAI(const QString& dataFile, int maxPoints, QWidget* parent)
    : CTvDialog(ResourceId, parent, Qt::Dialog | Qt::FramelessWindowHint), m_dataFile(dataFile),
      m_points(maxPoints), m_header(new QLabel(this)), m_picture(new CRaiStatic(m_points, this))
{
    m_header->setObjectName(QString::number(HeaderId));
    const char* captions[] = {"Save\nAnd\nExit", "Exit\nNo\nSave", "Clear", "Start\nOver"};
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_header, 0, 0, 1, 2);
    layout->addWidget(m_picture, 1, 0, 4, 1);
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        // The object names 1 to 4 follow the Id values SaveId to StartOverId, so the order of the
        // captions matters.
        m_buttons[i]->setObjectName(QString::number(i + 1));
        layout->addWidget(m_buttons[i], i + 1, 1);
    }
    connect(m_buttons[0], &QPushButton::clicked, this, &RAI::OnSave);
    connect(m_buttons[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(m_buttons[2], &QPushButton::clicked, this, [this] {
        // Clear empties only the current points; the loaded ones are kept, so Start Over can still
        // bring them back.
        m_points.Clear();
        m_picture->update();
    });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] {
        m_points.StartOver();
        m_picture->update();
    });
}

void RAI::FitToScreen()
{
    // The window's overhang past the monitor of the main window, in either
    // direction: window and picture shrink by it.
    adjustSize();
    const QRect monitor = CMonitor::FromWindow(parentWidget() ? parentWidget()->window() : nullptr).GetMonitorRect();
    const QSize frame = frameGeometry().size().expandedTo(size());
    // The larger overhang shrinks both sides, as the picture stays square. A window 40 pixels too
    // tall gives a side of 580 - 40 = 540; the side never falls below 40. A window that fits
    // returns early and keeps the 1:1 scale.
    const int overhang = std::max(frame.height() - monitor.height(), frame.width() - monitor.width());
    if (overhang <= 0 || monitor.isEmpty())
        return;
    const QSize initial = size();
    const int side = std::max(40, CRaiStatic::PictureSize - overhang);
    m_picture->setFixedSize(side, side);
    adjustSize();
    const QSize shown = size();
    m_points.SetScale(initial.width(), initial.height(), shown.width(), shown.height());
    QRect placed(QPoint(0, 0), frameGeometry().size());
    placed.moveCenter(monitor.center());
    move(placed.topLeft());
}

int RAI::exec()
{
    FitToScreen();
    // A missing or empty file does not stop the dialog: it opens without points.
    switch (m_points.Load(m_dataFile)) {
    case RaiPoints::NoFile:
        MessageBox::show(QStringLiteral("RAI: No patient data available."));
        break;
    case RaiPoints::NoHeader:
        break;
    case RaiPoints::Loaded:
        m_header->setText(QString::fromLatin1(m_points.header()));
        break;
    }
    // Button 0 stays connected to OnSave, which skips the writing when read-only and just accepts.
    if (m_points.readOnly()) {
        m_buttons[0]->setText(QStringLiteral("Exit"));
        for (int i = 1; i < 4; ++i)
            m_buttons[i]->hide();
    }
    return CTvDialog::exec();
}

void RAI::OnSave()
{
    if (!m_points.readOnly() && !m_points.Save(m_dataFile))
        MessageBox::show(QStringLiteral("RAI: Unable to save patient data."));
    accept();
}

int RaiPointsDialog::run(CHalvaneDoc&, const QByteArray& pointsFile, int maxPoints)
{
    const std::optional<QString> path = HostArguments::ConfinedPath(pointsFile);
    // When ConfinedPath yields no path, the file name is empty, opening it fails and the user gets
    // the message for missing data.
    RAI dialog(path.value_or(QString()), maxPoints, m_parent);
    const int result = dialog.exec();
    // Must come before the mapping below, which would turn a sign-off into IdCancel.
    if (result == EndedBySignOff)
        return result;
    return result == QDialog::Accepted ? MessageBox::IdOk : MessageBox::IdCancel;
}
