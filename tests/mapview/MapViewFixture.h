#pragma once

#include "ClientFixture.h"
#include "MapCommandDoubles.h"

#include <LvEditView.h>
#include <MapArchive.h>
#include <MapCommandDispatcher.h>
#include <MapEventChannel.h>
#include <TrafficLog.h>

#include <QBuffer>

// A map document shown in a view offscreen, with the host's commands and a
// session that records what the map sends.
class MapView : public MapClientFixture
{
protected:
    RecordingSession session;
    std::unique_ptr<TrafficLog> log;
    std::unique_ptr<MapEventChannel> events;
    std::unique_ptr<CLvEditDoc> doc;
    std::unique_ptr<CLvEditView> view;
    std::unique_ptr<MapCommandDispatcher> commands;

    void SetUp() override
    {
        StartClient(1);
        log = std::make_unique<TrafficLog>(dir.path(), 1);
        events = std::make_unique<MapEventChannel>(*log, [this] { return &session; });
        doc = std::make_unique<CLvEditDoc>(*context);
    }
    void TearDown() override
    {
        commands.reset();
        view.reset();
        MapClientFixture::TearDown();
    }

    template <typename T>
    T* Add(int id, MapRect rect)
    {
        auto o = std::make_unique<T>();
        o->ID = id;
        o->rect = rect;
        o->accessLevel = 2;
        T* raw = o.get();
        doc->GetObjects().AddTail(std::move(o));
        return raw;
    }

    // The objects added so far and the header go through a map archive into
    // the document, as a fetched map does.
    void LoadWithHeader(const MapHeader& header)
    {
        QBuffer archive;
        archive.open(QIODevice::ReadWrite);
        ASSERT_TRUE(WriteMapArchive(archive, doc->GetObjects(), header));
        // The view and commands of the old document go before it.
        commands.reset();
        view.reset();
        doc = std::make_unique<CLvEditDoc>(*context);
        archive.seek(0);
        doc->Serialize(archive);
    }

    void Show(QSize size = {400, 300})
    {
        view = std::make_unique<CLvEditView>(*doc, *events);
        view->resize(size);
        view->OnInitialUpdate();
        view->show();
        commands = std::make_unique<MapCommandDispatcher>(*doc, *events, *log);
        commands->SetView(view.get());
    }
};
