#pragma once

#include <memory>

#include "TabPages.h"

class CLvObList;
class CLvObject;

// A copy of the object made through the map archive (its record written
// and read back); null when the record cannot be read back.
std::unique_ptr<CLvObject> CloneObject(const CLvObject& object);

// Puts the object on the page of the first tab control before it in the
// list (walking back from the object) whose rectangle holds both stored
// corners (its right and bottom edges excluded), at the page it shows;
// page 0 of control 0 when none does.
void AssignTabPage(const CLvObList& objects, const TabPages& pages, CLvObject& object);
