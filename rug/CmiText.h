#pragma once

#include "RugGroups.h"

#include <array>
#include <string_view>

using CmiTable = std::array<double, kCmiTableSize>;

// The CMI values of a CMI file's text, separated by commas, index 0 first.
// Each value is a decimal number with fraction read in the C locale (leading
// blanks skipped, text after the number ignored, 0.0 when there is none).
// Entries the text does not reach stay 0.0; values past the table's end are
// ignored.
CmiTable ParseCmiText(std::string_view text);

// The decimal value at the start of text, as atof reads it in the C locale.
double ParseDecimal(std::string_view text);
