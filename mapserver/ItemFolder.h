#pragma once

#include <QString>

class ItemStore;

// Items as files, so that a site can seed a server and take its items out:
// maps/, images/, ps/, bd/ and security/ hold one file per item under its
// name (sub-folders for "/" in names); descriptions/ one file per described
// map (its text, application code, customer code and Y or N, a line each);
// groups.txt holds the security groups, one line each. Export then import
// gives every item back byte for byte: in file names a byte that cannot
// stand there is written %XX, and an item whose name is also a folder of
// other items ("ward" beside "ward/beds") is the file "ward%". Neither
// follows a symbolic link below the folder; import leaves links out.
namespace ItemFolder {

// Loads every file; the number of items and descriptions loaded, or -1
// with error set.
int Import(ItemStore& store, const QString& folder, QString* error);
// Writes every item, owner-only; the number of items and descriptions
// written, or -1 with error set.
int Export(ItemStore& store, const QString& folder, QString* error);

} // namespace ItemFolder
