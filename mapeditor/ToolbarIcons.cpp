/*
 * Finds an icon for a command by trying sources in order: the desktop theme, the widget style's
 * standard icon, then a drawing made here. The table supplies the first two, and an ID without an
 * entry goes straight to the drawing. DrawnIcon in turn prefers a picture of the object the
 * command creates, then a layout diagram, then a letter or the arrow.
 */
#include "ToolbarIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "DesignLook.h"
#include "LvImage.h"
#include "ObjectTools.h"
#include "TabPages.h"

namespace {

constexpr int kIconSize = 24;
constexpr int kGrabber = 42776;

struct ThemedCommand
{
    int id;
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

// Marks table entries for which no standard icon is used, so that a missing theme icon leads on to
// DrawnIcon.
constexpr QStyle::StandardPixmap kNoStandard = QStyle::SP_CustomBase;

// Searched from the top by ID. The theme name is tried before the fallback, and the order of the
// entries does not matter while the IDs are unique.
const ThemedCommand kThemed[] = {
    {57600, "document-new", QStyle::SP_FileIcon},
    {57601, "document-open", QStyle::SP_DialogOpenButton},
    {57603, "document-save", QStyle::SP_DialogSaveButton},
    {57635, "edit-cut", kNoStandard},
    {57634, "edit-copy", kNoStandard},
    {57637, "edit-paste", kNoStandard},
    {42891, "edit-undo", QStyle::SP_ArrowBack},
    {42892, "edit-redo", QStyle::SP_ArrowForward},
    {42875, "document-properties", QStyle::SP_FileDialogDetailedView},
    {42940, "help-contents", QStyle::SP_DialogHelpButton},
    {42964, "accessories-text-editor", QStyle::SP_FileDialogContentsView},
    {42944, "image-x-generic", kNoStandard},
    {42945, "view-preview", kNoStandard},
    {42947, "view-refresh", QStyle::SP_BrowserReload},
    {42881, "x-office-document", QStyle::SP_FileDialogInfoView},
    {57607, "document-print", kNoStandard},
    {57664, "help-about", QStyle::SP_MessageBoxInformation},
    {42902, "format-justify-left", kNoStandard},
    {42903, "format-justify-right", kNoStandard},
    {42906, "format-justify-center", kNoStandard},
};

// Boxes arranged as the layout command leaves the selection.
void DrawLayoutDiagram(QPainter& p, int id)
{
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(120, 160, 220));
    const QPen guide(QColor(200, 0, 0), 1);
    switch (id) {
    case 42902: case 42903: case 42904: case 42905: {
        // These two flags cover four commands: vertical stacks the boxes along a vertical guide,
        // and far moves the shared edge from the left or top to the right or bottom.
        const bool vertical = id == 42902 || id == 42903;
        const bool far = id == 42903 || id == 42905;
        for (int i = 0; i < 3; ++i) {
            // Lengths 8, 13 and 18 make the common edge visible. On the far side the boxes start
            // at 13, 8 and 3, so each ends at 21, where the guide runs.
            const int length = 8 + 5 * i;
            QRect box = vertical ? QRect(far ? 21 - length : 3, 3 + i * 7, length, 5)
                                 : QRect(3 + i * 7, far ? 21 - length : 3, 5, length);
            p.drawRect(box);
        }
        p.setPen(guide);
        if (vertical)
            p.drawLine(far ? 21 : 2, 1, far ? 21 : 2, 22);
        else
            p.drawLine(1, far ? 21 : 2, 22, far ? 21 : 2);
        break;
    }
    case 42906: case 42907: {
        const bool horizontal = id == 42906;
        // Either box is centred on 12, the middle of the 24-pixel icon, which is where the guide
        // crosses it.
        p.drawRect(horizontal ? QRect(6, 8, 12, 8) : QRect(8, 6, 8, 12));
        p.setPen(guide);
        horizontal ? p.drawLine(12, 1, 12, 22) : p.drawLine(1, 12, 22, 12);
        break;
    }
    // Three equal boxes start at 2, 10 and 18, so the gaps between them are equal too.
    case 42908: case 42909:
        for (int i = 0; i < 3; ++i)
            p.drawRect(id == 42908 ? QRect(2 + i * 8, 7, 4, 10) : QRect(7, 2 + i * 8, 10, 4));
        break;
    default: { // make same width, height, size
        // The upper box is the model and the lower one takes over what the command equalizes:
        // 42910 draws it 16 x 4, 42911 9 x 7 and 42912 16 x 7. An unmatched dimension stays
        // smaller.
        const bool width = id == 42910 || id == 42912, height = id == 42911 || id == 42912;
        p.drawRect(QRect(3, 3, 16, 7));
        p.drawRect(QRect(3, 13, width ? 16 : 9, height ? 7 : 4));
        break;
    }
    }
}

QIcon DrawnIcon(int id, const QString& text)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The result may be null, which sends the ID on to the branches that need no object. The image
    // test comes first because an image is also an object and would otherwise be drawn by the
    // general branch.
    std::unique_ptr<CLvObject> object = CreateToolObject(id);
    if (dynamic_cast<CLvImage*>(object.get())) {
        // an image has no look before its picture comes: a little picture
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(170, 210, 255));
        p.drawRect(QRect(2, 4, 19, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 200, 0));
        p.drawEllipse(QRect(14, 6, 5, 5));
        p.setBrush(QColor(60, 150, 60));
        const QPoint hill[] = {{3, 18}, {9, 10}, {15, 18}};
        p.drawPolygon(hill, 3);
    } else if (object) {
        // the object at a size that shows its look, made small
        QPixmap look(72, 48);
        look.fill(Qt::transparent);
        object->rect = {2, 8, 70, 40};
        {
            // The inner block ends this painter before the pixmap is used as a source; a pixmap
            // should not be drawn while it is still being painted on.
            QPainter lp(&look);
            MapDC dc{lp};
            DrawDesignLook(*object, dc, TabPages());
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The offset of 4 centres the 16-pixel-high picture in the 24-pixel icon.
        p.drawPixmap(QRect(0, 4, 24, 16), look);
    } else if (id >= 42902 && id <= 42912) {
        // The range test admits just the IDs that the diagram's switch tells apart, so its default
        // case sees only 42910 to 42912.
        DrawLayoutDiagram(p, id);
    } else if (id != kGrabber) {
        // what has no picture of its own: its initial
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(16);
        p.setFont(font);
        p.setPen(QColor(30, 60, 120));
        // An empty text gives an empty initial, and the icon then stays transparent.
        p.drawText(pixmap.rect(), Qt::AlignCenter, text.left(1));
    } else {
        // Only kGrabber gets here, and only when no object was created for it.
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        const QPoint arrow[] = {{6, 3}, {6, 19}, {10, 15}, {13, 21}, {15, 20}, {12, 14}, {17, 14}};
        p.drawPolygon(arrow, 7);
    }
    return QIcon(pixmap);
}

} // namespace

QIcon CommandIcon(int id, const QString& text)
{
    for (const ThemedCommand& c : kThemed) {
        if (c.id != id)
            continue;
        // The icon theme may lack the name, so a null result is an ordinary case that falls
        // through to the style.
        const QIcon themed = QIcon::fromTheme(QString::fromLatin1(c.themeName));
        if (!themed.isNull())
            return themed;
        if (c.fallback != kNoStandard)
            return QApplication::style()->standardIcon(c.fallback);
        // The entry was found but offers nothing usable, so the search stops and the icon is
        // drawn.
        break;
    }
    return DrawnIcon(id, text);
}
