/*
 * Builds two small maps in memory and writes each to its own archive file under the seed folder.
 * The helpers create an object with common defaults, append it to a list and then adjust it
 * through a reference. Each finished list goes to Write together with a header holding the
 * description and design size. The menu comes first, and the ward map is built only once the menu
 * has been written.
 */
#include "DemoMaps.h"

#include <LvButton.h>
#include <LvCombo.h>
#include <LvEditCtrl.h>
#include <LvLine.h>
#include <LvListCtrl.h>
#include <LvObList.h>
#include <LvRect.h>
#include <LvText.h>
#include <LvXListCtrl.h>
#include <MapArchive.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

const ColorRef kPaper = MakeColorRef(250, 248, 236);
const ColorRef kInk = MakeColorRef(20, 40, 110);

// Heights are passed as negative numbers, which in the Windows LOGFONT convention means character
// height rather than cell height; weight 400 is normal and 700 bold.
LogFont Font(int height, int weight)
{
    LogFont f;
    f.height = height;
    f.weight = weight;
    std::strncpy(f.faceName, "DejaVu Sans", sizeof f.faceName - 1);
    return f;
}

// Creates a T, gives it id, rectangle and a normal 16-unit font, and appends it. T needs the
// members ID, rect and logFont.
template <typename T>
T& Add(CLvObList& list, int id, MapRect rect)
{
    auto o = std::make_unique<T>();
    o->ID = id;
    o->rect = rect;
    o->logFont = Font(-16, 400);
    // Taken before the move, because o is empty afterwards. The object then belongs to the list,
    // so the reference must not be used once the list is gone.
    T& ref = *o;
    list.AddTail(std::move(o));
    return ref;
}

CLvText& AddText(CLvObList& list, int id, MapRect rect, const QByteArray& text)
{
    CLvText& t = Add<CLvText>(list, id, rect);
    t.text = text;
    t.hastext = 1;
    t.transparent = 1;
    t.logFont = Font(-20, 700);
    t.textcolor = kInk;
    return t;
}

void AddButton(CLvObList& list, int id, MapRect rect, const QByteArray& caption)
{
    Add<CLvButton>(list, id, rect).caption = caption;
}

// Starts as a heading from AddText and replaces only its font: 14 units normal instead of 20 bold.
// Ink colour and transparency stay as AddText set them.
CLvText& AddLabel(CLvObList& list, int id, MapRect rect, const QByteArray& text)
{
    CLvText& t = AddText(list, id, rect, text);
    t.logFont = Font(-14, 400);
    return t;
}

// The ward's beds as a grid: the host fills the rows; the nurse edits the
// dose cells in place.
void AddBedGrid(CLvObList& list, int id, MapRect rect)
{
    CLvListCtrl& beds = Add<CLvListCtrl>(list, id, rect);
    beds.grid = 1;
    beds.editable = 1;
    beds.sendoption = 1;
    beds.columns = {{"Bed", 60, 0, 1}, {"Patient", 190, 0, 1}, {"Dose", 90, 0, 1}};
}

// The patient's weight, a number with one decimal.
void AddWeightField(CLvObList& list, int id, MapRect rect)
{
    CLvEditCtrl& weight = Add<CLvEditCtrl>(list, id, rect);
    weight.picclause = "zz9.9";
    weight.justify = 1;
    weight.startmodified = 0; // nothing to report until the nurse types
}

void AddWardChoice(CLvObList& list, int id, MapRect rect)
{
    CLvCombo& ward = Add<CLvCombo>(list, id, rect);
    ward.items = {"Ward 4A", "Ward 4B", "ICU"};
    // Equals the number of wards in items; keep the two in step when adding one.
    ward.droplistitems = 3;
}

// The morning round: the host lists the patients and the diets; the nurse
// ticks those seen and picks a diet, and each change reports the row's key.
void AddRoundList(CLvObList& list, int id, MapRect rect)
{
    CLvXListCtrl& round = Add<CLvXListCtrl>(list, id, rect);
    round.sendoption = 2;
    round.xcolumns = {{"Patient", 100, CNewXColumnHeaders::Label, 2, 0, {}},
                      {"Seen", 40, CNewXColumnHeaders::Check, 2, 2, {}},
                      {"Diet", 60, CNewXColumnHeaders::Combo, 2, 0, {}}};
}

// Both maps share this header apart from the description. Their objects reach at most 630 across
// and 390 down, well within the 800 by 600 design size.
MapHeader Header(const QByteArray& description)
{
    MapHeader h;
    h.mapRect = {0, 0, 0, 0}; // the margins round the map: none
    h.mapFont = Font(-16, 400);
    h.view.description = description;
    h.view.designWidth = 800;
    h.view.designHeight = 600;
    h.appcode = "CLIN";
    return h;
}

bool Write(const QString& path, const CLvObList& objects, const MapHeader& header, QString* error)
{
    // QFile does not create missing folders, so they are made first. A failure here is not tested
    // separately; it shows when the file cannot be opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !WriteMapArchive(file, objects, header)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

bool WriteDemoMaps(const QString& seedFolder, QString* error)
{
    const QDir seed(seedFolder);
    CLvObList menu;
    Add<CLvRect>(menu, 1, {10, 10, 630, 390}).bgcolor = kPaper;
    AddText(menu, 43, {30, 30, 610, 70}, "Clinical menu");
    AddButton(menu, 42, {30, 100, 230, 140}, "Ward list");
    AddButton(menu, 44, {30, 160, 230, 200}, "Sign off");
    AddBedGrid(menu, 45, {260, 100, 610, 260});
    AddLabel(menu, 46, {260, 280, 380, 305}, "Weight (kg)");
    AddWeightField(menu, 47, {390, 278, 470, 306});
    AddLabel(menu, 48, {260, 320, 380, 345}, "Ward");
    AddWardChoice(menu, 49, {390, 318, 610, 346});
    AddRoundList(menu, 50, {30, 220, 230, 380});
    // Stops at the first failure with error already filled in by Write. If the ward map fails
    // later, the menu file stays on disk.
    if (!Write(seed.filePath(QStringLiteral("maps/clinical/menu")), menu, Header("Clinical menu"), error))
        return false;

    CLvObList ward;
    AddText(ward, 10, {30, 30, 610, 70}, "Ward 4B");
    // Top and bottom are both 80, so the rectangle has no height and describes a horizontal line
    // from 30 to 610.
    CLvLine& rule = Add<CLvLine>(ward, 11, {30, 80, 610, 80});
    rule.weight = 2;
    AddButton(ward, 12, {30, 100, 230, 140}, "Back");
    return Write(seed.filePath(QStringLiteral("maps/clinical/ward")), ward, Header("Ward 4B"), error);
}
