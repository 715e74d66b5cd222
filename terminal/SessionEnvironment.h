#pragma once

#include <QByteArray>

class CHalvaneDoc;

// What the emulation asks of the application, the main frame and the map
// runtime around the document. The defaults are a program without frame,
// map or sounds.
class SessionEnvironment
{
public:
    virtual ~SessionEnvironment() = default;

    // Automatic sign-off has hidden the windows: host data is held.
    virtual bool windowsLocked() const { return false; }
    // The document belongs to the program's main window.
    virtual bool isMainWindowDocument(const CHalvaneDoc&) const { return true; }
    // The shown map's focused edit field has unsaved changes.
    virtual bool isFocusedMapEditModified(const CHalvaneDoc&) const { return false; }
    // The Word document watch: true while a watched document is still open
    // (without quiet it shows its reminder).
    virtual bool watchedWordDocumentOpen(bool /*quiet*/) { return false; }

    // Sound events: 0 Button Click, 1 Page Up, 2 Page Down, 3 Zero Out,
    // 4 Notification, 5 Bell. True when the event was played.
    virtual bool playSoundEvent(int /*event*/) { return false; }
    virtual void messageBeep(int /*type*/) {}
    // Plays a media file named by a hot spot label when it is on the
    // multimedia search path.
    virtual void playMediaFile(const QByteArray& /*name*/) {}

    // The notice dialog: the id it ended with.
    virtual int showNotice(const QByteArray& /*text*/) { return 0; }
    virtual void closeScreenSaver() {}

    // The output watch found a failure message: take the shown map down and
    // activate the owner's windows. True when that closed this document's
    // window.
    virtual bool takeMapDown(CHalvaneDoc&) { return false; }

    // Runs a local program (visible, waited for) through the view.
    virtual void runLocalProgram(const QByteArray& /*commandLine*/) {}

    // Main frame commands.
    virtual void postCommand(int /*id*/) {}
    virtual void signOffNow() {}
    virtual bool hasHelpTarget() const { return false; }
    virtual bool autoSignOffConfigured() const { return false; }
    virtual bool frameOffers(const QByteArray& /*command*/) const { return false; }
};
