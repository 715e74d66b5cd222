#pragma once

#include <QWebEngineScript>

// The script put into every page of a pane before its own scripts run: it
// connects to the pane's web channel and forwards what the page sets as
// window.status and the raw address of every clicked command link (one to
// a "cmd://" or "cobol:" address; the click is cancelled). Texts arriving
// before the channel is up are queued.
QWebEngineScript PageBridgeScript();
