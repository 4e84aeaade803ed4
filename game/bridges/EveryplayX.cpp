/*
 * Hands out and purges the shared bridge without any Java call.
 */
#include "bridges/EveryplayX.h"

#include "bridges/BridgeInstance.h"

EveryplayX* EveryplayX::sharedEveryplayX() { return BridgeInstance<EveryplayX>::Shared(); }

void EveryplayX::purgeEveryplayX() { BridgeInstance<EveryplayX>::Purge(); }
