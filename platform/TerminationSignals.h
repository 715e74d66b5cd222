#pragma once

// A request to end the program from outside (Ctrl+C in its terminal, SIGTERM
// from the session or a script, its terminal closed) ends the application's
// event loop, so that the program ends as it does when its window closes:
// settings saved, shared objects and sockets removed.
namespace TerminationSignals {

// From now on SIGINT, SIGTERM and SIGHUP quit the running application (call
// it once the application object exists). False when the signals could not
// be caught; they then end the process as before.
bool QuitApplicationOnTermination();

} // namespace TerminationSignals
