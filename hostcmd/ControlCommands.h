#pragma once

#include "HostCommandCodes.h"
#include "HostCommandContext.h"
#include "HostCommandRoutine.h"

#include <QByteArray>

struct ControlArgument;

// The host-drawn controls laid over the terminal screen: edits (0xFA, 0xF4,
// 0xFC), combo boxes (0xF7) and their items (0xF6), check boxes (0xF8),
// list boxes (0xF5) and browser panes (0xEC). The terminal view creates and
// runs them.
class ControlCommands : public HostCommandRoutine
{
public:
    static constexpr unsigned char Codes[] = {
        HostCommandCodes::BrowserControl, HostCommandCodes::ReportingEditControl,
        HostCommandCodes::ListControl,    HostCommandCodes::ComboItems,
        HostCommandCodes::ComboControl,   HostCommandCodes::CheckControl,
        HostCommandCodes::EditControl,    HostCommandCodes::SimpleEditControl};

    explicit ControlCommands(HostCommandContext context) : m_context(context) {}

    int run(CHalvaneDoc& doc, unsigned char code, const QByteArray& argument) override;

    void OnHostCmdEditControl(unsigned char code, const QByteArray& argument);
    void OnHostCmdComboControl(const QByteArray& argument);
    void OnHostCmdCheckControl(const QByteArray& argument);
    void OnHostCmdListControl(const QByteArray& argument);
    void OnHostCmdSimpleEditControl(const QByteArray& argument);
    void OnHostCmdBrowserControl(const QByteArray& argument);
    void OnHostCmdSetComboItems(const QByteArray& argument);

private:
    struct Texts
    {
        QByteArray enter;
        QByteArray unchecked;
        QByteArray checked;
    };
    // Creates the control (rows shifted in 25th-line mode) and, unless it is
    // a browser pane, marks the cells of the host's rectangle changed.
    void Create(int type, const ControlArgument& c, const Texts& texts);

    HostCommandContext m_context;
};
