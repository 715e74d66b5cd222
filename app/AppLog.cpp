/*
 * Defines the application's logging category and logs unsupported requests as warnings.
 */
#include "AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "brindlepax.app")

void NotYetSupported(const char* what)
{
    qCWarning(lcApp) << "not yet supported:" << what;
}
