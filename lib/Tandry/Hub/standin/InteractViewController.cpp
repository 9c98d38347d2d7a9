#include "Hub/InteractViewController.h"

#include "TandryManager/client/KYDebugOut.h"

InteractViewController::InteractViewController() = default;

void InteractViewController::showActionSheet(void* sender) { KY_DEBUG_OUT("[InteractViewController] showActionSheet (stand-in)\n"); }
