/*
 * Keeps a single application pointer for the program; it is null until set and not owned here.
 */
#include "MapSecurityApplication.h"

namespace {

IMapSecurityApplication* theSecurityApplication = nullptr;

} // namespace

void SetMapSecurityApplication(IMapSecurityApplication* application)
{
    theSecurityApplication = application;
}

IMapSecurityApplication* GetMapSecurityApplication()
{
    return theSecurityApplication;
}
