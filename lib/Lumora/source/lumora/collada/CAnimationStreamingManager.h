#ifndef LUMORA_COLLADA_CANIMATIONSTREAMINGMANAGER_H
#define LUMORA_COLLADA_CANIMATIONSTREAMINGMANAGER_H

namespace lumora
{
namespace collada
{
class CColladaDatabase;

// Stands in for the animation layer's streaming manager: it caches nothing, so releasing does nothing.

//! Caches the animation segments that animators stream from containers.
class CAnimationStreamingManager
{
public:
	//! Releases the segments cached for the database (before its container is unloaded).
	static void release(const CColladaDatabase& database);
};

} // namespace collada
} // namespace lumora

#endif
