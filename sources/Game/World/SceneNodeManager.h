#ifndef GAME_WORLD_SCENENODEMANAGER_H
#define GAME_WORLD_SCENENODEMANAGER_H

#include <cstdint>

//! Stands in for the model cache until it is built: caches nothing.
class SceneNodeManager
{
public:
	//! Made on first use.
	static SceneNodeManager* getInstance();
	static void destroyInstance();

	void prepare();
	void update(std::uint32_t ms);
	//! Releases the cached models.
	void clear();
};

#endif
