// Stands in for the hub's popup banners until they are built: the banner machinery never starts,
// so popup_AnimState stays 0 and a cancel or touch has nothing to end.
#include "Hub/tandryViewController.h"
#include "TandryManager/client/KYDebugOut.h"

void tandryViewController::initAndPreparePopupMessages()
{
	KY_DEBUG_OUT("[tandryViewController] initAndPreparePopupMessages (stand-in)\n");
	popupMessagesJobsDone = true;
}

void tandryViewController::cancelPopupMessages()
{
	popup_AnimState = 0;
	popupMessagesJobsDone = true;
}

void tandryViewController::touchesBegan()
{
	if (popup_AnimState != 0)
		popup_AnimState = 7;
}
