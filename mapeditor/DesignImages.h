#pragma once

#include <QByteArray>
#include <functional>

class CLvObject;
class CLvObList;

// Fetches an image by name from its source (0 the map server, 1 the
// multimedia search path) into data; false when it cannot be had.
using DesignImageFetch = std::function<bool(const QByteArray& name, int source, QByteArray* data)>;

// The name an image is asked for by: the high-resolution variant "1024/%s"
// on screens at least 768 pixels high when the object asks for it, never
// twice.
QByteArray DesignImageName(const QByteArray& file, bool highRes, bool largeScreen);
// The name an object keeps for an image chosen in its property dialog: with
// the high-resolution flag on, without the "1024/" that every request puts
// before it on large screens.
QByteArray StoredImageName(const QByteArray& entered, bool highRes);

// Gives an image object its picture and a picture button its up image (the
// other states are derived from it), the button then taking the image's
// size. Objects whose image cannot be fetched keep their look and size.
void LoadDesignImage(CLvObject& object, const DesignImageFetch& fetch, bool largeScreen);
void LoadDesignImages(const CLvObList& objects, const DesignImageFetch& fetch, bool largeScreen);
