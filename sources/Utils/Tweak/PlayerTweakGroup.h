#ifndef UTILS_TWEAK_PLAYERTWEAKGROUP_H
#define UTILS_TWEAK_PLAYERTWEAKGROUP_H

#include "Utils/Tweak/TweakGroup.h"

//! The group "Player": the player's debug drawing and auto-destination tuning.
class PlayerTweakGroup : public TweakGroup
{
public:
	explicit PlayerTweakGroup(lumora::IDevice* device);
	~PlayerTweakGroup() override;
};

#endif
