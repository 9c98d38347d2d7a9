#ifndef STANDINS_PLATFORMBRIDGESTANDIN_H
#define STANDINS_PLATFORMBRIDGESTANDIN_H

// Stands in for the platform bridge's views and status bar until they are built. Tests set the
// answers directly.
struct PlatformBridgeStandin
{
	static bool onlineViewUp;          // the online-service view is up
	static bool promotionWindowOpen;   // the promotion view still has a window
	static bool promotionDone;         // the promotion controller's answer
	static int statusBarOrientation;   // last orientation set, 0 before any
	static void Reset();
};

bool IsOnlineViewUp();
//! True while the promotion view still has a window.
bool IsPromotionWindowOpen();
//! True when there is no promotion controller, else its activity-done answer.
bool IsPromotionReady();
void SetStatusBarOrientation(int orientation);

#endif
