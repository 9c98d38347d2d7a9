/*
 * Defines the shared life-cycle flags; the reset repeats their start values by hand, so both must
 * change together.
 */
#include "Core/LifeCycleGlobals.h"

bool gRestartToLogo;
bool gAutoRotate = true;
bool gStatusBarShown;
bool onlineClosedByActivation;
int onlineLanguage;
int promotionLanguage;
int shareLanguage;

void ResetLifeCycleGlobals()
{
	gRestartToLogo = false;
	gAutoRotate = true;
	gStatusBarShown = false;
	onlineClosedByActivation = false;
	onlineLanguage = promotionLanguage = shareLanguage = 0;
}
