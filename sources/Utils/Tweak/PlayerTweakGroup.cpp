/*
 * Binds debug switches, a behaviour string and two auto-destination limits to names in one group,
 * which keeps the variables' addresses and not copies of their values.
 */
#include "Utils/Tweak/PlayerTweakGroup.h"

#include "Utils/Tweak/TweakGlobals.h"

PlayerTweakGroup::PlayerTweakGroup(lumora::IDevice* device)
	: TweakGroup(device)
{
	SetName("Player");
	AddBool("debugPlayer", &debugPlayer);
	AddBool("debugTestRay", &debugTestRay);
	// This switch is shared with the "NPCs" group: turning it on in one turns it on in the other.
	AddBool("debugPathFinding", &debugPathFinding);
	AddBool("debugPlayerCover", &debugPlayerCover);
	AddBool("debugPlayerAI", &debugPlayerAI);
	AddString("debugPlayerBehavior", &debugPlayerBehavior);
	AddBool("debugPlayerAnimation", &debugPlayerAnimation);
	AddBool("debugAutoDestination", &debugAutoDestination);
	AddFloat("gAutoDestinationCancelDot", &gAutoDestinationCancelDot);
	SetRangeAndDescription("gAutoDestinationCancelDot", "[-1.0f, 1.0f]", "");
	AddInt("gAutoDestinationCancelTimer", &gAutoDestinationCancelTimer);
	SetRangeAndDescription("gAutoDestinationCancelTimer", "[0, 1000]", "");
}

PlayerTweakGroup::~PlayerTweakGroup() = default;
