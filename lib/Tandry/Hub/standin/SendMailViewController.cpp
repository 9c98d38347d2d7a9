#include "Hub/SendMailViewController.h"

#include "TandryManager/client/KYDebugOut.h"

SendMailViewController::SendMailViewController() = default;

void SendMailViewController::reinit() { KY_DEBUG_OUT("[SendMailViewController] reinit (stand-in)\n"); }

void SendMailViewController::startAddMail() { KY_DEBUG_OUT("[SendMailViewController] startAddMail (stand-in)\n"); }
