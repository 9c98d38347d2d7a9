/*
 * Binds a set of global variables to names in one group, and reacts to one of them by spawning an
 * object. The constructor does the binding; OnValueChanged() later reads the same globals, so the
 * new value must be stored before it is called.
 */
#include "Utils/Tweak/GlobalsTweakGroup.h"

#include "Core/AppGlobals.h"
#include "Utils/Tweak/TweakGlobals.h"

void (*GlobalsTweakGroup::SpawnObjectAtPlayer)(int metatype) = nullptr;

GlobalsTweakGroup::GlobalsTweakGroup(lumora::IDevice* device)
	: TweakGroup(device)
{
	SetName("globals");
	AddFloat("g_collisionFrontDistance", &g_collisionFrontDistance);
	AddFloat("g_collisionUpperDistance", &g_collisionUpperDistance);
	AddBool("gAddSleepTime", &gAddSleepTime);
	AddBool("trackMem", &trackMem);
	AddBool("gDebugBoundingBoxes", &gDebugBoundingBoxes);
	AddBool("gDebugCollision", &gDebugCollision);
	AddBool("showPath", &showPath);
	AddBool("printFps", &printFps);
	AddBool("printMem", &printMem);
	AddBool("printSpawnInfo", &printSpawnInfo);
	AddBool("useLightings", &useLightings);
	AddFloat("texLODBias", &texLODBias);
	AddInt("gMaxDynamicBatchSegmentSize", &gMaxDynamicBatchSegmentSize);
	// A range has to follow its Add call, since registering a name clears its range and an unknown
	// name is ignored.
	SetRangeAndDescription("gMaxDynamicBatchSegmentSize", "[0, 4096]", "");
	AddBool("tweakWantedLevel", &tweakWantedLevel);
	AddInt("wantedLevel", &wantedLevel);
	AddBool("tweakPlayerHealth", &tweakPlayerHealth);
	AddInt("tweakedPlayerHealth", &tweakedPlayerHealth);
	SetRangeAndDescription("tweakedPlayerHealth", "[0,100]", "");
	AddInt("Metatype (press L to spawn)", &gDebugSpawnMetatype);
	AddBool("gDebugSpawn", &gDebugSpawn);
	AddBool("print playing sounds", &gPrintPlayingSounds);
	AddBool("display sprite fps", &gDisplaySpriteFps);
}

GlobalsTweakGroup::~GlobalsTweakGroup() = default;

void GlobalsTweakGroup::OnValueChanged(const std::string& name)
{
	// Changing the metatype alone spawns nothing; with the switch set and metatype 12, only a
	// notice for "gDebugSpawn" calls the installed function with 12.
	if (name == "gDebugSpawn" && gDebugSpawn && gDebugSpawnMetatype > 0 && SpawnObjectAtPlayer)
		SpawnObjectAtPlayer(gDebugSpawnMetatype);
}
