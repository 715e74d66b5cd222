#pragma once

#include <QString>

class ItemStore;

// Items as files, so that a site can seed a server and take its items out:
// maps/, images/, ps/, bd/ and security/ hold one file per item under its
// name (sub-folders for "/" in names); groups.txt holds the security groups,
// one line each.
namespace ItemFolder {

// Loads every file; the number of items loaded, or -1 with error set.
int Import(ItemStore& store, const QString& folder, QString* error);
// Writes every item; the number written, or -1 with error set.
int Export(ItemStore& store, const QString& folder, QString* error);

} // namespace ItemFolder
