#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The web view a map's browser pane shows its pages in, made by the map
// view (IMapView::CreateBrowserWindow) as a child of the object parent and
// owned by it.
class IBrowserWindow
{
public:
    virtual ~IBrowserWindow() = default;
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const QUrl& address) = 0;
    virtual void WriteHtml(const QString& html) = 0;
    // The address of the page shown (or about to be).
    virtual QUrl ShownAddress() const = 0;
    // What it was last given has finished loading.
    virtual bool IsLoadComplete() const = 0;
};
