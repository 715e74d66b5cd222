/*
 * Clears the load flag before each new address or HTML text and sets it when loadFinished arrives.
 */
#include "MapWebPane.h"

MapWebPane::MapWebPane(QWidget* parent) : bp::WebPane(parent)
{
    setNoCache(true);
    connect(this, &bp::WebPane::loadFinished, this, [this] { m_loadComplete = true; });
}

void MapWebPane::Navigate(const QUrl& address)
{
    m_loadComplete = false;
    navigate(address);
}

void MapWebPane::WriteHtml(const QString& html)
{
    m_loadComplete = false;
    setHtml(html);
}
