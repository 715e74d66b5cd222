#pragma once

#include <QDialog>
#include <functional>

#include "SystemPickers.h"

class CLvObject;
class EditDocument;
class PropertyDialog;

// What an object's property edit works with: the document (ID checks,
// image fetches, the modified flag), the parent window, the view's
// dominant selected object (the one the Help Text and Description
// commands and the caption and text fields act on), how a dialog runs and
// the colour and font pickers its dialogs open.
struct PropertyContext
{
    using Runner = std::function<int(QDialog&)>;
    // A name chosen on the map server in the editor's map chooser (mode:
    // the chooser's, 5 for images, 0 for sub-maps); false on Cancel.
    using ServerChooser = std::function<bool(int mode, QWidget* parent, QByteArray* name)>;

    explicit PropertyContext(EditDocument& doc, QWidget* parentWindow = nullptr)
        : document(doc), parent(parentWindow)
    {
    }

    EditDocument& document;
    QWidget* parent;
    CLvObject* dominant = nullptr;
    Runner run = [](QDialog& dialog) { return dialog.exec(); };
    // Image files by name from the source (0 map server, 1 the multimedia
    // search path), for the previews; false when not found.
    std::function<bool(const QByteArray& name, int source, QByteArray* data)> fetchImage;
    ServerChooser chooseOnServer;
    SystemPickers pickers;
};
