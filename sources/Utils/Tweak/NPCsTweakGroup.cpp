/*
 * Binds debug switches, strings and two progression values to names in one group. The work is done
 * in the constructor, and the order of its calls is the order in which the group is written out.
 */
#include "Utils/Tweak/NPCsTweakGroup.h"

#include "Utils/Tweak/TweakGlobals.h"

NPCsTweakGroup::NPCsTweakGroup(lumora::IDevice* device)
	: TweakGroup(device)
{
	SetName("NPCs");
	AddBool("debugNPCAttackRange", &debugNPCAttackRange);
	AddBool("debugNPC", &debugNPC);
	AddBool("debugPathFinding", &debugPathFinding);
	AddBool("debugGuard", &debugGuard);
	AddBool("debugNPCCover", &debugNPCCover);
	AddBool("debugNPCAI", &debugNPCAI);
	AddBool("debugOnlyNPCWithID", &debugOnlyNPCWithID);
	AddString("debugNPCWithID", &debugNPCWithID);
	AddString("debugNPCBehavior", &debugNPCBehavior);
	AddBool("debugNPCAnimation", &debugNPCAnimation);
	// The quoted name is the key for look-ups, so it need not match the variable's.
	AddString("Actor name", &gDebugActorName);
	AddString("Animation", &gDebugAnimation);
	AddBool("Token", &gDebugToken);
	AddInt("gProgressionFrames", &gProgressionFrames);
	SetRangeAndDescription("gProgressionFrames", "[1, 50]", "");
	AddFloat("gProgressionDistance", &gProgressionDistance);
	SetRangeAndDescription("gProgressionDistance", "[0.0f, 1000.0f]", "");
}

NPCsTweakGroup::~NPCsTweakGroup() = default;
