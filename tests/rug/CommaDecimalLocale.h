#pragma once

#include <QString>

// The name of a locale whose decimal point is a comma, made available to
// setlocale for this process (built once with localedef into a temporary
// folder named by LOCPATH); empty when no such locale can be had.
QString CommaDecimalLocale();
