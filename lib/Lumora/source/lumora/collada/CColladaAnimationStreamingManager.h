#ifndef LUMORA_COLLADA_CCOLLADAANIMATIONSTREAMINGMANAGER_H
#define LUMORA_COLLADA_CCOLLADAANIMATIONSTREAMINGMANAGER_H

#include <cstdint>

namespace lumora
{
namespace collada
{

//! Stands in for the animation streaming manager until collada animation exists: it keeps the
//! memory budget the application sets and caches no segment, so its usage stays 0.
class CAnimationStreamingManager
{
public:
	//! The one instance (always there in the stand-in).
	static CAnimationStreamingManager* Instance;

	//! Bytes the cached animation segments may take; 0 until the application sets it.
	void setMaximumCacheSize(std::int32_t bytes) { MaximumCacheSize = bytes; }
	std::int32_t getMaximumCacheSize() const { return MaximumCacheSize; }
	std::int32_t getCacheUsage() const { return CacheUsage; }

	//! Evicts cached segments until the usage fits the maximum; logs a warning when it cannot.
	void checkMemoryUsage();

private:
	std::int32_t MaximumCacheSize = 0;
	std::int32_t CacheUsage = 0;
};

} // namespace collada
} // namespace lumora

#endif
