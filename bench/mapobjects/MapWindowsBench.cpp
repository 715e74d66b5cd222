/*
 * Measures how long a mixed map of 2,000 objects takes to load from memory and create its windows,
 * beside the bare cost of such widgets. The map is written to bytes once; each pass reads them
 * into a new list and creates each object's window on a stub view. The second benchmark makes
 * plain widgets of the same kinds under one parent, as a lower bound for the first. Both pause the
 * clock while they tear down, so only creation counts.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QWidget>

#include "ListWindow.h"
#include "LvButton.h"
#include "LvCombo.h"
#include "LvDatePicker.h"
#include "LvEditCtrl.h"
#include "LvLine.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvObList.h"
#include "LvRadioButton.h"
#include "LvImage.h"
#include "LvMap.h"
#include "LvRect.h"
#include "LvTab.h"
#include "LvTreeCtrl.h"
#include "LvXListCtrl.h"
#include "LvText.h"
#include "MapArchive.h"
#include "MessageBox.h"
#include "TreeWindow.h"

namespace {

constexpr int kObjects = 2000;

// A map view for the objects' windows, offscreen.
class BenchView : public IMapView, public IMapDocument
{
public:
    // One object plays both view and document, so calls that objects make on either end in the
    // stubs of this class.
    IMapDocument* GetDocument() override { return this; }
    QSize GetDisplayResolution() const override { return {1024, 768}; }
    QSize GetDesignResolution() const override { return {800, 600}; }
    void LogicalToDeviceRect(MapRect&) override {}
    MapRect InvalidateObject(CLvObject* object, bool) override { return object->rect; }
    void SetPartialUpdate(bool) override {}
    bool RealizeMapPalette() override { return false; }
    // Larger than the whole map, whose last object ends at (999, 1098), so no object lies outside
    // the paint area.
    MapRect GetPaintRect() const override { return {0, 0, 4000, 4000}; }
    void SetObjectErase(bool) override {}
    void ScrollToPosition(int, int) override {}
    // The parent offered for the objects' windows. Qt deletes children with their parent, so a
    // window still under this widget goes when the view does.
    QWidget* GetObjectParent() override { return &widget; }
    void SendToHost(const QByteArray&) override {}
    void SetDefaultButton(int, int) override {}
    void FocusNextTabItem() override {}
    bool IsHostTransfer() const override { return false; }
    bool FetchItem(const QByteArray&, QIODevice&, int, int) override { return false; }
    void UpdateAllViews(CLvObject*) override {}
    QByteArray GetPathName() const override { return "bench"; }
    void SetHostTransfer(bool, bool) override {}
    int MergeSubMap(const QByteArray&, const MapRect&) override { return 0; }
    void RemoveMapSecurity(const QByteArray&) override {}
    void SetBusy(bool) override {}
    int GetBusyCount() const override { return 0; }
    bool GetEventHold(int) const override { return false; }
    void SetEventHold(int, bool) override {}
    void QueueHeldEvent(const QByteArray&) override {}
    void ShowMergedObjects(int, const QPoint&) override {}
    void SetViewFont(const QFont&) override {}
    void PutTransferText(const QByteArray&) override {}
    std::optional<QByteArray> TakeHostFile() override { return std::nullopt; }
    LogFont GetDesignMapFont() const override { return {}; }
    LogFont GetMapFontInUse() const override { return {}; }
    void SetMapFontInUse(const LogFont&) override {}
    bool IsInitialized() const override { return true; }

    QWidget widget;
};

std::unique_ptr<CLvObject> makeObject(int i)
{
    // The index alone decides kind and content, so each run builds the same map. Fifteen kinds
    // take turns; 2,000 objects make 133 full rounds and five more objects, of kinds 0 to 4.
    switch (i % 15) {
    case 0: return std::make_unique<CLvRect>();
    case 1: {
        auto text = std::make_unique<CLvText>();
        text->hastext = 1;
        text->text = "Label " + QByteArray::number(i);
        return text;
    }
    case 2: return std::make_unique<CLvLine>();
    case 3: {
        auto button = std::make_unique<CLvButton>();
        button->caption = "Go " + QByteArray::number(i);
        return button;
    }
    case 4: {
        auto edit = std::make_unique<CLvEditCtrl>();
        edit->picclause = "9(5).99";
        return edit;
    }
    case 5: {
        auto combo = std::make_unique<CLvCombo>();
        combo->items = {"Red", "Green", "Blue"};
        return combo;
    }
    case 6: {
        auto list = std::make_unique<CLvListCtrl>();
        // Every second list control gets the grid: index 6 has it, 21 does not, 36 has it again.
        list->grid = i % 30 == 6;
        list->savesort = list->savedrag = 0;
        list->columns = {{"Name", 80, 0, 1}, {"Bed", 40, 0, 1}};
        return list;
    }
    case 8: {
        auto box = std::make_unique<CLvListBox>();
        box->items = {"one", "two"};
        return box;
    }
    case 7: {
        auto radio = std::make_unique<CLvRadioButton>();
        // The value alternates between successive radio buttons, since their indexes lie 15 apart:
        // 7 gives 1, 22 gives 0, 37 gives 1.
        radio->radio = i % 2;
        return radio;
    }
    case 9: return std::make_unique<CLvDatePicker>();
    case 10: {
        auto image = std::make_unique<CLvImage>();
        image->imagename = "pic.png";
        return image;
    }
    case 11: return std::make_unique<CLvTab>();
    case 12: return std::make_unique<CLvTreeCtrl>();
    case 13: return std::make_unique<CLvMap>();
    default: {
        auto xlist = std::make_unique<CLvXListCtrl>();
        xlist->savesort = xlist->savedrag = 0;
        xlist->xcolumns = {{"Name", 80, 0, 2, 0, {}}, {"Done", 30, 2, 2, 0, {}}};
        return xlist;
    }
    }
}

QByteArray mixedMap()
{
    CLvObList list;
    for (int i = 0; i < kObjects; ++i) {
        std::unique_ptr<CLvObject> object = makeObject(i);
        object->ID = i + 1;
        // Cells are 25 by 22 in 40 columns, with a gap of 1 across and 2 down. Index 41 is column
        // 1, row 1: {25, 22, 49, 42}.
        object->rect = {i % 40 * 25, i / 40 * 22, i % 40 * 25 + 24, i / 40 * 22 + 20};
        list.AddTail(std::move(object));
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    WriteMapArchive(buffer, list, MapHeader{});
    return data;
}

// Loads a map of 2,000 objects of every class (in turn) and creates their windows.
void BM_LoadAndCreateWindows(benchmark::State& state)
{
    QByteArray data = mixedMap();
    for (auto _ : state) {
        // View and list are held by pointer so that they can be destroyed at a chosen point, while
        // the clock is stopped, and not at the end of the scope.
        auto view = std::make_unique<BenchView>();
        auto list = std::make_unique<CLvObList>();
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        MapHeader header;
        const MapReadResult result = ReadMapArchive(buffer, *list, header);
        // A warning counts as a failure too: a map that was read only in part would make the
        // window figures look better than they are.
        if (!result.objects.ok || list->GetCount() != kObjects || !result.objects.warning.isEmpty())
            state.SkipWithError("map did not load");
        for (const auto& object : *list) {
            // Access is set before the window is created, so that creation already sees it.
            object->SetAccess(2);
            object->CreateWindowOnce(view.get(), 1);
        }
        // Closing the map is not part of showing it.
        state.PauseTiming();
        // The objects go before the view, because they were given a plain pointer to it and their
        // windows were created for its widget.
        list.reset();
        view.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// The floor under the map: the windows of the same map's windowed objects
// (Qt's widgets, our list and tree windows) made bare, with no map object,
// font, geometry or content around them.
void BM_BareWidgetsOfTheMap(benchmark::State& state)
{
    // The integer division gives 133 rounds of ten widgets, 1,330 in all. The other five kinds of
    // the map (rectangle, text, line, image and map) have no counterpart here.
    constexpr int kEachClass = kObjects / 15;
    for (auto _ : state) {
        auto parent = std::make_unique<QWidget>();
        for (int i = 0; i < kEachClass; ++i) {
            // None of these pointers is kept: the parent owns its children and deletes them when
            // it is reset below.
            new CListWindow(parent.get()); // list control
            new CListWindow(parent.get()); // XList control
            new CTreeWindow(parent.get()); // tree control
            new CListWindow(parent.get()); // list box
            new QComboBox(parent.get());
            new QDateTimeEdit(parent.get());
            new QLineEdit(parent.get());
            new QPushButton(parent.get());
            new QRadioButton(parent.get());
            new QTabBar(parent.get());
        }
        state.PauseTiming();
        parent.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoadAndCreateWindows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWidgetsOfTheMap)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A platform already set in the environment is kept, so the same benchmark can also run on a
    // real display. The choice must stand before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // With a fixed answer of OK, a message raised while loading or creating windows cannot stop
    // the run.
    MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
