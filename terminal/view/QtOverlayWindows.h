#pragma once

#include "OverlayWindow.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

// What an overlay control is created from (the host's arguments).
struct OverlayShape
{
    int type = 1; // 1 edit, 2 check box, 3 combo box, 4 list box, 5 edit reporting changes, 6 browser
    int columns = 1;
    int rows = 1;
    int style = 0; // 1 centred, 2 right-aligned, 4 multi-line, 8 upper case, 0x20 password
    QByteArray enterText;
    QByteArray checkedText;
    QByteArray uncheckedText;
    unsigned foreground = 0x000000; // check boxes: the attribute's colours
    unsigned background = 0xFFFFFF;
};

// The overlay windows made of Qt's own controls; browsers are web panes.
// linkClicked receives the addresses a browser pane is asked to follow (its
// BeforeNavigate2); a browser goes to an address only when that returns
// true. Only pages of webOrigins may hand it their "cobol:" links.
std::unique_ptr<OverlayWindow> CreateQtOverlayWindow(
    const OverlayShape& shape, QWidget* parent, const QList<QUrl>& webOrigins,
    std::function<bool(const QString& address)> linkClicked);
