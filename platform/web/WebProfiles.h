#pragma once

class QWebEngineProfile;

// The browser profile every pane of the program shares: nothing is kept on
// disk (no cookies, history or cache survive the program), pages reach no
// local files and open no addresses of unknown schemes. With noCache the
// profile keeps no HTTP cache at all, so every load asks the server.
QWebEngineProfile* WebProfile(bool noCache);

// Makes "cmd" and "cobol" (the host's command addresses) and "mailto"
// schemes the engine knows, so that every navigation to them, also one a script starts, reaches
// the page's navigation check instead of the engine's handling of unknown
// schemes. Works only before the engine starts (the first web view); later
// calls do nothing.
void RegisterPaneSchemes();
