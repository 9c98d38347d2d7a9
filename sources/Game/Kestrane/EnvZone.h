#ifndef GAME_KESTRANE_ENVZONE_H
#define GAME_KESTRANE_ENVZONE_H

#include "lumora/core/vector3d.h"

//! Stands in for the environment zones until they are built: records its calls, plays no ambient sound.
class EnvZoneManager
{
public:
	EnvZoneManager();
	~EnvZoneManager();
	EnvZoneManager(const EnvZoneManager&) = delete;
	EnvZoneManager& operator=(const EnvZoneManager&) = delete;

	//! The manager the level made, or null while there is none.
	static EnvZoneManager* getInstance();

	void update(int dtMs, const lumora::core::vector3d<float>& cameraPosition);
	void restartAmbientSound();
};

#endif
