#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

// A request whose feature is not built yet: logged, nothing claimed.
void NotYetSupported(const char* what);
