#ifndef GAME_WORLD_MODELINSTANCE_H
#define GAME_WORLD_MODELINSTANCE_H

#include <cstdint>

#include "Game/World/IInstanceDataOwner.h"

//! One ready-made instance of a cached model: its root node (a child of the scene's root, hidden
//! while free; one reference held here) and the data its owner keeps with it.
struct SModelInstance
{
	std::uint8_t free = 1;
	lumora::scene::ISceneNode* node = nullptr;
	InstanceWord* data = nullptr; //!< owned; dataCount words
	std::int32_t dataCount = 0;
	std::uint32_t releaseTime = 0;
	FReleaseInstanceData releaseData = nullptr;
};

#endif
