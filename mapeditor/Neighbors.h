#pragma once

class CLvObList;

// Records for every object its right-hand neighbour and the one below
// (edges touching or overlapping by up to 2 units, largest overlap wins),
// so that scaling to another resolution keeps them touching.
void ComputeNeighbors(const CLvObList& objects);
