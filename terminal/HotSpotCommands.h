#pragma once

#include <QByteArray>
#include <QObject>

class CHalvaneDoc;
class SessionEnvironment;
struct HotSpot;

// What clicks, hot keys and page commands do with the hot spots of a
// session's screen: the hot spot the host cursor lets react, its highlight
// and click sound, its command (the local ones run here, any other goes to
// the host through the document), and the toolbar's available and
// unavailable looks.
class HotSpotCommands : public QObject
{
    Q_OBJECT

public:
    // The page commands: each clicks the hot spot of its word at the host
    // cursor ("PU", "PD" and "0").
    static constexpr int PageUpCommand = 32877;
    static constexpr int PageDownCommand = 32878;
    static constexpr int ZeroOutCommand = 32879;

    explicit HotSpotCommands(CHalvaneDoc& doc);

    void setEnvironment(SessionEnvironment* environment) { m_environment = environment; }

    void OnScreenClick(int col, int row);
    void OnToolbarClick(int col, int row);
    // A hot key carries its hot spot's label (the "3.k" that registered it).
    void OnHotKey(int id);
    // False when the command is no page command or its word has no hot spot
    // at the host cursor; play sends the hot spot's command with its sound.
    bool DoPageCommand(int command, bool play);
    static QByteArray PageWordForCommand(int command);
    // The host cursor as hot-spot ids.
    void HostCursorIds(int& idColumn, int& idRow) const;
    // Gives each hot spot's cells the available or unavailable form of
    // their hot attribute, as the host cursor and the frame allow.
    void RefreshToolbar();

signals:
    // Sent as a click sends it (hot spot command): for the view's feedback.
    void hotSpotActivated(const QByteArray& command);

private:
    bool SendHotSpotAt(const HotSpot* hotSpot, bool play);
    const HotSpot* ClickedHotSpot(int col, int row) const;
    void RunHotSpotCommand(const QByteArray& command);
    // A toolbar button without a hot spot at the cursor: available as far
    // as the frame offers its command.
    bool ToolbarCommandAvailable(const QByteArray& command, int idColumn, int idRow) const;

    CHalvaneDoc& m_doc;
    SessionEnvironment* m_environment = nullptr;
};
