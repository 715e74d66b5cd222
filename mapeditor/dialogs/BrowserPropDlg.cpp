/*
 * Builds the dialog in its constructor: the common block follows the layout filled in before it,
 * then one more row binds its text to url.
 */
#include "BrowserPropDlg.h"

#include "ControlIds.h"

using namespace ControlId;

CLvBrowserPropDlg::CLvBrowserPropDlg(QWidget* parent)
    : PropertyDialog(2184, QStringLiteral("Browser Properties"), parent)
{
    CommonLayout layout;
    layout.id = layout.position = layout.size = NumberRule::Unsigned();
    layout.securityExempt = layout.itemTextButtons = false;
    AddCommonBlock(layout);
    BindText(NewEdit(BrowserUrl, AddRow(), QStringLiteral("MM File/URL")), &url);
}
