#pragma once

class CListWindow;

// What assistive tools see of a list window: a list whose children are its
// rows, each named by its cells' texts with its selection and focus state.
// The factory is installed with the first list window.
void InstallListWindowAccessibility();
// Tells assistive tools that the row at position became current.
void AnnounceCurrentRow(CListWindow* window, int position);
