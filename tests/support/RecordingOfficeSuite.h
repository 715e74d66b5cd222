#pragma once

#include <OfficeSuite.h>

#include <QDir>
#include <QStringList>
#include <functional>

// The office suite as a test plays it: it records each start and request
// (file arguments of the current folder by their names alone) and answers
// as the test says (by default every request succeeds).
class RecordingOfficeSuite : public OfficeSuite
{
public:
    bool installed() const override { return isInstalled; }
    bool running() const override { return isRunning; }
    bool start() override
    {
        if (isRunning)
            return true;
        calls << QStringLiteral("start");
        isRunning = isInstalled && startable;
        return isRunning;
    }
    Reply request(const QByteArray& verb, const QStringList& arguments) override
    {
        QStringList shown;
        const QString folder = QDir::currentPath() + QLatin1Char('/');
        for (const QString& a : arguments)
            shown << (a.startsWith(folder) ? a.mid(folder.size()) : a);
        calls << (QStringList{QString::fromLatin1(verb)} + shown).join(QLatin1Char(' '));
        return answer ? answer(verb, arguments) : Reply{true, {}};
    }

    bool isInstalled = true;
    bool startable = true;
    bool isRunning = false;
    std::function<Reply(const QByteArray& verb, const QStringList& arguments)> answer;
    QStringList calls;
};
