#pragma once

#include "HostCommandFakes.h"
#include "RecordingOfficeSuite.h"

#include <HalvaneView.h>
#include <HostCommandSet.h>
#include <HostDialogs.h>
#include <MessageBox.h>
#include <RegistryValue.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The file dialog and the editor window as the test answers them; they
// record what they were asked.
class AnsweringHostDialogs : public HostDialogs
{
public:
    FileSelection::Answer runFileDialog(const FileSelection::Request& request) override
    {
        asked.push_back(request);
        return answer;
    }
    TextEditorAnswer runTextEditor(const TextEditorRequest& request) override
    {
        editorAsked.push_back(request);
        return editorAnswer ? editorAnswer(request) : TextEditorAnswer{1, request.text};
    }
    std::vector<FileSelection::Request> asked;
    FileSelection::Answer answer;
    std::vector<TextEditorRequest> editorAsked;
    // What the editor window returns; unset: OK with the text unchanged.
    std::function<TextEditorAnswer(const TextEditorRequest&)> editorAnswer;
};

// A session document with the real dispatcher, the real command handlers,
// a shown terminal view and a recording connection. Profile, registries
// and the current folder are a fresh temporary folder; message boxes are
// recorded and answered OK. The office suite is the recording one unless
// the test gives its own.
class HandlerSession
{
public:
    explicit HandlerSession(int stationFunction = 0, bool withView = true, OfficeSuite* suite = nullptr)
        : folder(QDir::currentPath()), session(stationFunction)
    {
        QDir::setCurrent(settings.dir.path());
        SetSystemRegistryFile(settings.path("system-registry.ini"));
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            boxes.append(r.text.toLocal8Bit());
            return int(MessageBox::IdOk);
        });
        if (withView) {
            view = std::make_unique<CHalvaneView>(&session.doc);
            view->resize(view->cellGeometry().gridSize());
            view->show();
        }
        commands = std::make_unique<HostCommandSet>(HostCommandSet::Parts{
            session.doc, session.app, session.frame, session.dispatcher, dialogs, settings.ini(),
            view.get(), &station, nullptr, nullptr, suite ? suite : &office});
    }
    ~HandlerSession()
    {
        commands.reset();
        view.reset();
        MessageBox::setResponder(nullptr);
        QDir::setCurrent(folder);
    }

    // Host bytes in, then what left for the host.
    QByteArray feed(const QByteArray& bytes)
    {
        session.connection.take();
        session.feed(bytes);
        return session.connection.take();
    }
    CHalvaneDoc& doc() { return session.doc; }
    // The first characters of the screen's top row.
    QByteArray topRow(int length)
    {
        QByteArray text;
        for (int col = 0; col < length; ++col)
            text += char(doc().screen.charAt(col, doc().screen.regionTopRow));
        return text;
    }
    QString path(const char* name) const { return settings.path(name); }
    void writeFile(const char* name, const QByteArray& content) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
    }
    QByteArray readFile(const char* name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    QString folder;
    TemporarySettings settings;
    HostCommandSession session;
    FakeStationConnection station;
    AnsweringHostDialogs dialogs;
    std::unique_ptr<CHalvaneView> view;
    RecordingOfficeSuite office;
    std::unique_ptr<HostCommandSet> commands;
    QByteArrayList boxes;
};
