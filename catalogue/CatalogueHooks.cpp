/*
 * Holds the one hook table that callers share, created on first use.
 */
#include "catalogue/CatalogueHooks.h"

CatalogueHooks& Catalogue()
{
    static CatalogueHooks hooks;
    return hooks;
}
