#ifndef GAME_STORY_STORYMANAGER_H
#define GAME_STORY_STORYMANAGER_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Game/Scripts/MissionManager.h"

class LevelObject;

//! Stands in for the story manager until the story is built: it holds the mission manager and
//! its first flag byte, which tests set.
class StoryManager
{
public:
	static StoryManager* getInstance();
	MissionManager& getMissionManager() { return missions; }
	//! Bit 0 of the first flag byte: the story's tutorials are on.
	bool areTutorialsOn() const { return (firstFlags & 0x1) != 0; }

	std::uint8_t firstFlags = 0;
	// ---- registered objects (non-player characters) ----
	//! One of the objects the story keeps (its characters drop no loot); those a test lists.
	bool isRegisteredObject(const LevelObject* object) const
	{
		return std::find(registeredObjects.begin(), registeredObjects.end(), object) != registeredObjects.end();
	}
	std::vector<const LevelObject*> registeredObjects;
	// ---- end registered objects ----
	// ---- mission flow (do-nothing bodies until the story lands) ----
	//! Starts mission `index` (-1: the default fade first, 0: none); a quiet start keeps the state.
	void startMission(int index, int durationMs, bool quiet);
	//! Completes the running mission and empties the protected list.
	void completeMission();
	//! Destroys the running mission's objectives and empties the protected list.
	void clearObjectives();
	// ---- end mission flow ----

private:
	MissionManager missions;
};

#endif
