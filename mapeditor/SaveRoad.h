#pragma once

#include <QByteArray>
#include <QSize>

class EditDocument;
class EditorServerLink;

// Saving a map: the questions and checks, then the map archive, its
// description record and, when the map asks for it, its PostScript copy,
// uploaded to the map server. True when the map was
// stored (the modified flag is then cleared) or the user chose not to save
// at this screen size; false leaves the map modified.
bool SaveMapToServer(EditDocument& document, const QByteArray& name, EditorServerLink& link,
                     QSize screen);

inline constexpr char kResolutionQuestion[] =
    "You're resolution is not 800x600. Are you sure you want to save?";
inline constexpr char kNeedDescription[] = "You must setup a map title/description.";
inline constexpr char kNeedAppCode[] = "You must setup an application code";
inline constexpr char kPostScriptFailed[] = "Error saving postscript";
inline constexpr char kRecordNotKept[] =
    "The map was not saved: object %1 of class %2 cannot be written back unchanged.";
inline constexpr char kBackdropSaveFailed[] = "Error %1 saving image";
inline constexpr char kBackdropUploadFailed[] = "Error sending backdrop to server";
inline constexpr char kNeedMapName[] = "The map has no name; choose one with Save As.";
