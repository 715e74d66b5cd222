/*
 * Keeps the first view added while it lives and passes host texts to it.
 */
#include "BrowserDoc.h"

#include "BrowserView.h"

void CBrowserDoc::AddView(CBrowserView* view)
{
    if (!m_view)
        m_view = view;
}

void CBrowserDoc::SendToPage(const QByteArray& text)
{
    if (m_view)
        m_view->CallCmdFromCobol(text);
}
