#ifndef UTILS_TWEAK_GLOBALSTWEAKGROUP_H
#define UTILS_TWEAK_GLOBALSTWEAKGROUP_H

#include "Utils/Tweak/TweakGroup.h"

//! The group "globals": collision distances, debug drawing, wanted level, health and spawn tweaks.
class GlobalsTweakGroup : public TweakGroup
{
public:
	explicit GlobalsTweakGroup(lumora::IDevice* device);
	~GlobalsTweakGroup() override;

	//! After "gDebugSpawn" changes while it is set and a metatype above 0 is chosen, spawns an
	//! object of that metatype at the player.
	void OnValueChanged(const std::string& name) override;

	//! Makes an object of a metatype at the player; installed by the player's code, null until then.
	static void (*SpawnObjectAtPlayer)(int metatype);
};

#endif
