/*
 * Turns the argument of each control command into a request to the terminal view. run picks a
 * handler by code, the handler parses the argument and sorts its texts into roles, and Create
 * builds the request for the view and marks cells in the document. Combo items take another path:
 * they go straight to the view's overlays and are matched by position. No handler checks the view
 * again, so they rely on the test in run.
 */
#include "ControlCommands.h"

#include "ControlArgument.h"
#include "HostArguments.h"
#include "HostCommandCodes.h"
#include "HostCommandLog.h"
#include "ScreenCells.h"

#include <HalvaneDoc.h>
#include <HalvaneView.h>

namespace Code = HostCommandCodes;

int ControlCommands::run(CHalvaneDoc&, unsigned char code, const QByteArray& argument)
{
    // The handlers below dereference the view, so this test must stay ahead of the switch.
    if (!m_context.view) {
        qCInfo(lcHostCommand, "host command 0x%02X: no terminal view for the control", code);
        return 0;
    }
    switch (code) {
    case Code::BrowserControl: OnHostCmdBrowserControl(argument); break;
    case Code::ReportingEditControl:
    case Code::EditControl: OnHostCmdEditControl(code, argument); break;
    case Code::ListControl: OnHostCmdListControl(argument); break;
    case Code::ComboItems: OnHostCmdSetComboItems(argument); break;
    case Code::ComboControl: OnHostCmdComboControl(argument); break;
    case Code::CheckControl: OnHostCmdCheckControl(argument); break;
    case Code::SimpleEditControl: OnHostCmdSimpleEditControl(argument); break;
    default: break;
    }
    return 0;
}

void ControlCommands::Create(int type, const ControlArgument& c, const Texts& texts)
{
    // In status line mode the rectangle moves down one row: host row 5 becomes 6, otherwise it
    // stays 5. The later marking uses the shifted rectangle too.
    const int shift = m_context.doc.screen.statusLineMode ? 1 : 0;
    OverlayControls::Request r;
    r.type = type;
    r.rect = {c.rect.left, c.rect.top + shift, c.rect.right, c.rect.bottom + shift};
    r.valueColumn = c.valueColumn;
    r.valueRow = c.valueRow;
    r.enterText = texts.enter;
    r.uncheckedText = texts.unchecked;
    r.checkedText = texts.checked;
    r.attribute = c.attribute;
    r.style = c.style;
    r.chained = c.chained;
    r.width = c.width;
    m_context.view->CreateOverlayControl(r);
    // The control's own cells (view rows), so that it mirrors them at the
    // next repaint.
    if (type != OverlayControl::Browser)
        MarkCellsChanged(m_context.doc, r.rect);
}

void ControlCommands::OnHostCmdEditControl(unsigned char code, const QByteArray& argument)
{
    const ControlArgument c = ControlArgument::Parse(argument, 2, false, false);
    const int type =
        code == Code::ReportingEditControl ? OverlayControl::ReportingEdit : OverlayControl::Edit;
    // The edit commands send the unchecked text first and the enter text second, so the indexes
    // are swapped here.
    Create(type, c, {c.text(1), c.text(0), {}});
}

void ControlCommands::OnHostCmdComboControl(const QByteArray& argument)
{
    const ControlArgument c = ControlArgument::Parse(argument, 2, false, false);
    // A combo box has no unchecked text; its second text goes into the checked slot.
    Create(OverlayControl::ComboBox, c, {c.text(0), {}, c.text(1)});
}

void ControlCommands::OnHostCmdCheckControl(const QByteArray& argument)
{
    const ControlArgument c = ControlArgument::Parse(argument, 3, false, false);
    Create(OverlayControl::CheckBox, c, {c.text(0), c.text(1), c.text(2)});
}

void ControlCommands::OnHostCmdListControl(const QByteArray& argument)
{
    const ControlArgument c = ControlArgument::Parse(argument, 1, false, true);
    // An absent or zero-length text makes the list box send "1" as its enter text.
    Create(OverlayControl::ListBox, c, {c.text(0).isEmpty() ? "1" : c.text(0), {}, {}});
}

void ControlCommands::OnHostCmdSimpleEditControl(const QByteArray& argument)
{
    // The text starts at offset 25 and has no length prefix, so an argument of 25 bytes or fewer
    // holds none and creates nothing.
    if (argument.size() <= 25)
        return;
    // Only the 15 bytes of rectangle and value position are parsed. Passing browser as true leaves
    // the style at 0 and sets the attribute to '0'; the cut keeps the text from being read as
    // option letters.
    ControlArgument c = ControlArgument::Parse(argument.left(15), 0, true, false);
    Create(OverlayControl::Edit, c, {argument.mid(25), {}, {}});
}

void ControlCommands::OnHostCmdBrowserControl(const QByteArray& argument)
{
    const ControlArgument c = ControlArgument::Parse(argument, 1, true, true);
    Create(OverlayControl::Browser, c, {c.text(0), {}, {}});
}

void ControlCommands::OnHostCmdSetComboItems(const QByteArray& argument)
{
    const int row = HostArguments::Field(argument, 0, 2);
    const int col = HostArguments::Field(argument, 2, 3);
    // The overlays count from 0, so this is Create's shifted row less one: host row 5 gives 5 in
    // status line mode and 4 without it. The column is lowered by one for the same reason.
    const int viewRow = m_context.doc.screen.statusLineMode ? row : row - 1;
    m_context.view->overlays().SetComboItems(col - 1, viewRow, argument.mid(5));
}
