#include "Hub/FaceBookSessionViewController.h"

#include "TandryManager/client/KYDebugOut.h"

FaceBookSessionViewController::FaceBookSessionViewController() = default;

bool FaceBookSessionViewController::resumeSession() { return false; }

void FaceBookSessionViewController::initView() { KY_DEBUG_OUT("[FaceBookSessionViewController] initView (stand-in)\n"); }
