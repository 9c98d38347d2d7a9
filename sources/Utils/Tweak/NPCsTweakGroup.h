#ifndef UTILS_TWEAK_NPCSTWEAKGROUP_H
#define UTILS_TWEAK_NPCSTWEAKGROUP_H

#include "Utils/Tweak/TweakGroup.h"

//! The group "NPCs": debug drawing and filters of non-player characters, progression tuning.
class NPCsTweakGroup : public TweakGroup
{
public:
	explicit NPCsTweakGroup(lumora::IDevice* device);
	~NPCsTweakGroup() override;
};

#endif
