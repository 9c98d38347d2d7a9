#ifndef GAME_STORY_STORYMANAGER_H
#define GAME_STORY_STORYMANAGER_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "memory/SMemAllocator.h"

#include "Game/Scripts/MissionManager.h"

class CheckpointRace;
class LevelObject;
class StoryObjectListener;

//! The cop bribe's delay after an arrest in ms; -9999 while it is off.
extern std::int32_t copBribeDelay;

//! The story's run-time state: the mission manager, the checkpoint race and the object lists the
//! mission scripts fill. Starts a new game or a saved one and resets the world for a new story.
class StoryManager
{
public:
	template <typename T>
	using List = std::vector<T, SMemAllocator<T, SMemContainerEntry>>;

	struct SWatched
	{
		LevelObject* object;
		std::int32_t radius;
	};
	struct SProtected
	{
		LevelObject* object;
		std::int32_t failText;
	};

	//! The instance, made on the first call.
	static StoryManager* createInstance();
	//! The instance; made on demand, so the systems that read the flags before start-up see the defaults.
	static StoryManager* getInstance();
	//! Null until the start-up step made the instance.
	static StoryManager* peekInstance();
	static void destroyInstance();

	StoryManager(const StoryManager&) = delete;
	StoryManager& operator=(const StoryManager&) = delete;

	MissionManager& getMissionManager() { return *missions; }
	CheckpointRace& getRace() { return *race; }
	//! Bit 0 of the flags: the story's tutorials are on.
	bool areTutorialsOn() const { return (firstFlags & 0x1) != 0; }

	// ---- starting the story ----
	//! The main menu's new game, or its continue (newGame false): a readable save is loaded,
	//! else a new story starts.
	void startGame(bool newGame);
	//! Resets the world to the story's beginning; runIndex is the story script set running (-1 none).
	void startStory(bool noStart, int runIndex);
	//! The mission menus' retry: the scripts run again as the main player.
	void restartFromMenu();

	// ---- forwarders to the mission manager ----
	void startMission(int index, int durationMs, bool quiet);
	void completeMission();
	void failMission();
	void setObjectiveText(int textId, bool quiet);
	void clearObjectives();
	//! The script layer draws the mission layer already; drawing it here too would draw it twice.
	void draw() {}

	//! An object leaves the game (a vehicle destroyed or released, a character removed): the
	//! race, the scripted vehicle and the objectives let go of it, so nothing reaches it afterwards.
	void forgetObject(const LevelObject* object);

	// ---- targets ----
	void addMissionObject(LevelObject* object) { targets.push_back(object); }
	void removeMissionObject(LevelObject* object);
	int getMissionObjectCount() const { return static_cast<int>(targets.size()); }
	//! Removes the targets that are done, with their highlight and blip; a dying character is
	//! done only when not strict.
	void releaseMissionObjects(bool strict);

	// ---- watched objects ----
	void addWatched(LevelObject* object, int radius) { watched.push_back({object, radius}); }
	void removeWatched(LevelObject* object);
	const List<SWatched>& getWatched() const { return watched; }
	void clearWatched() { watched.clear(); }

	// ---- protected objects ----
	void addProtected(LevelObject* object, int failText) { protectedObjects.push_back({object, failText}); }
	void removeProtected(LevelObject* object);
	bool isProtected(const LevelObject* object) const;
	void clearProtected() { protectedObjects.clear(); }
	//! The first lost protected object sets the lost-object text; true when one is lost.
	bool anyProtectedObjectLost();
	int getLostObjectText() const { return lostObjectText; }

	//! Whether an object counts as lost for the protected list.
	static bool isLost(LevelObject* object);
	//! Whether a target is done for the release.
	static bool isDone(LevelObject* object, bool strict);

	//! Bit 0: tutorials on until the preferences file says otherwise.
	std::int32_t firstFlags = 1;
	// ---- registered objects (non-player characters) ----
	//! One of the objects the story keeps (its characters drop no loot); those a test lists.
	bool isRegisteredObject(const LevelObject* object) const
	{
		return std::find(registeredObjects.begin(), registeredObjects.end(), object) != registeredObjects.end();
	}
	std::vector<const LevelObject*> registeredObjects;
	// ---- end registered objects ----

private:
	StoryManager();
	~StoryManager();
	//! The new story's pass over object list 0: story markers hidden, service points reset.
	void resetStoryObjects();

	MissionManager* missions = nullptr;
	CheckpointRace* race = nullptr;
	StoryObjectListener* objectListener = nullptr;
	List<LevelObject*> targets;
	List<SWatched> watched;
	List<SProtected> protectedObjects;
	std::int32_t lostObjectText = -1;
};

#endif
