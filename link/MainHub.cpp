/*
 * Creates the shared hub on the first call, an initialisation C++ makes thread-safe.
 */
#include "link/MainHub.h"

MainHub& Hub()
{
    static MainHub hub;
    return hub;
}
