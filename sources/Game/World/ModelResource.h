#ifndef GAME_WORLD_MODELRESOURCE_H
#define GAME_WORLD_MODELRESOURCE_H

#include <cstdint>
#include <string>
#include <vector>

#include "Game/World/ModelInstance.h"

namespace lumora
{
namespace collada
{
class CColladaFactory;
}
} // namespace lumora

//! One model file of the cache and its pool. The free instances come first; the inUseCount taken
//! ones occupy the last positions.
struct SModelResource
{
	std::string fileName; //!< as registered
	lumora::collada::CColladaFactory* factory = nullptr;
	std::uint32_t lastUse = 0; //!< last release or preload; 0 makes it sweepable at once
	std::int32_t inUseCount = 0;
	std::int32_t preloaded = 0;
	std::vector<SModelInstance*> instances;

	std::int32_t freeCount() const { return static_cast<std::int32_t>(instances.size()) - inUseCount; }
};

#endif
