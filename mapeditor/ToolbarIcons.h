#pragma once

#include <QIcon>

// The icon of a toolbar command: the desktop's icon theme where it has
// one, else the style's standard icon, else one drawn here: an object tool
// shows a miniature of the object it makes, the layout commands a diagram
// of what they do, the grabber an arrow, anything else the initial of its
// text.
QIcon CommandIcon(int id, const QString& text);
