#pragma once

#include <QByteArray>
#include <QStringList>

// The office suite that edits the host's documents, workbooks and
// databases for the user. One per process, started on first use; the host
// command handlers speak to it through requests of the office bridge
// (officebridge.py names each verb and its arguments).
class OfficeSuite
{
public:
    struct Reply
    {
        bool ok = false;
        QByteArray text; // the answer, or why the request failed
    };

    virtual ~OfficeSuite() = default;

    // The suite and its bridge are on this PC.
    virtual bool installed() const = 0;
    // The suite this process started still runs.
    virtual bool running() const = 0;
    // Starts the suite unless it runs; false when it could not be started.
    virtual bool start() = 0;
    // One request to the running suite, answered when it is done.
    virtual Reply request(const QByteArray& verb, const QStringList& arguments) = 0;
};
