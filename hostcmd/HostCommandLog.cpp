/*
 * Defines the Qt logging category that the dispatcher's messages go through.
 */
#include "HostCommandLog.h"

Q_LOGGING_CATEGORY(lcHostCommand, "brindlepax.hostcmd")
