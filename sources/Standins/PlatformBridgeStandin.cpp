/*
 * Answers the view and promotion queries from shared flags and remembers the last status bar
 * orientation.
 */
#include "Standins/PlatformBridgeStandin.h"

bool PlatformBridgeStandin::onlineViewUp = false;
bool PlatformBridgeStandin::promotionWindowOpen = false;
bool PlatformBridgeStandin::promotionDone = true;
int PlatformBridgeStandin::statusBarOrientation = 0;

void PlatformBridgeStandin::Reset()
{
	onlineViewUp = false;
	promotionWindowOpen = false;
	// Starts true, unlike the other flags, so IsPromotionReady lets callers go on until the flag
	// is changed.
	promotionDone = true;
	statusBarOrientation = 0;
}

bool IsOnlineViewUp()
{
	return PlatformBridgeStandin::onlineViewUp;
}

bool IsPromotionWindowOpen()
{
	return PlatformBridgeStandin::promotionWindowOpen;
}

bool IsPromotionReady()
{
	return PlatformBridgeStandin::promotionDone;
}

void SetStatusBarOrientation(int orientation)
{
	PlatformBridgeStandin::statusBarOrientation = orientation;
}
