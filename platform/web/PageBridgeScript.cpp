/*
 * Builds the script that links a page to its pane's bridge. The source is the web channel client
 * library followed by the bridge code, into which the name from PageBridge::channelName() is
 * filled, so that script and pane agree on it. In the page, status assignments and link clicks go
 * through send(), which calls the bridge slot of that name or queues the call until the channel is
 * up.
 */
#include "PageBridgeScript.h"

#include "PageBridge.h"

#include <QFile>

namespace {

QString ChannelLibrary()
{
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!library.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(library.readAll());
}

// The click listener runs in the capture phase, before handlers on the link itself, and climbs
// from the clicked node to the nearest anchor with an href. connect() tries again up to 500 times,
// 20 ms apart, so for about ten seconds. The text passes through QString::arg(), so a percent sign
// followed by a digit must not appear in it except as the marker for the name.
const char* const kBridge = R"JS(
(function() {
  var bridge = null;
  var queued = [];
  function send(kind, text) {
    if (bridge) bridge[kind](text); else queued.push([kind, text]);
  }
  var status = '';
  try {
    Object.defineProperty(window, 'status', {
      configurable: true,
      get: function() { return status; },
      set: function(value) { status = String(value); send('reportStatus', status); }
    });
  } catch (e) {}
  document.addEventListener('click', function(event) {
    var node = event.target;
    while (node && !(node.tagName && node.tagName.toLowerCase() === 'a' && node.hasAttribute('href')))
      node = node.parentNode;
    if (!node) return;
    var address = node.getAttribute('href');
    if (/^(cmd:\/\/|cobol:)/i.test(address)) {
      event.preventDefault();
      send('reportCommandAddress', address);
    }
  }, true);
  // The channel's transport may arrive a little after the document.
  function connect(attempts) {
    if (typeof qt === 'undefined' || !qt.webChannelTransport) {
      if (attempts > 0) setTimeout(function() { connect(attempts - 1); }, 20);
      return;
    }
    new QWebChannel(qt.webChannelTransport, function(channel) {
      bridge = channel.objects['%1'];
      queued.forEach(function(item) { bridge[item[0]](item[1]); });
      queued = [];
    });
  }
  connect(500);
})();
)JS";

} // namespace

QWebEngineScript PageBridgeScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("brindlepax-page-bridge"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The main world is the one the page's own scripts run in; from an isolated world they would
    // not see the replaced window.status.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(ChannelLibrary() + QString::fromLatin1(kBridge).arg(PageBridge::channelName()));
    return script;
}
