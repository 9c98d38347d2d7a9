#include "lumora/collada/CColladaAnimationStreamingManager.h"

#include "lumora/os/Printer.h"

namespace lumora
{
namespace collada
{

namespace
{
CAnimationStreamingManager gManager;
}

CAnimationStreamingManager* CAnimationStreamingManager::Instance = &gManager;

void CAnimationStreamingManager::checkMemoryUsage()
{
	// Nothing is cached, so there is nothing to evict; only an impossible usage is reported.
	if (CacheUsage > MaximumCacheSize)
		os::Printer::log("AnimationStreamingManager : Memory usage exceed maximum cache size", ELL_WARNING);
}

} // namespace collada
} // namespace lumora
