/*
 * Builds the one shared context on first use, with quit already set to leave Qt's event loop with
 * the given exit code.
 */
#include "ConnectionContext.h"

#include <QCoreApplication>

ConnectionContext& theConnectionContext()
{
    static ConnectionContext context = [] {
        ConnectionContext c;
        c.quit = [](int exitCode) { QCoreApplication::exit(exitCode); };
        return c;
    }();
    return context;
}
