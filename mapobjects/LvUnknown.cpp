#include "LvUnknown.h"

CLvUnknown::CLvUnknown()
{
    ID = 1;
    kindText = "unknown object";
    hastext = 1;
    text = "Unknown Object";
}
