#ifndef GAME_AI_BEHAVIORMANAGER_H
#define GAME_AI_BEHAVIORMANAGER_H

#include <cstdint>

class Behavior;

//! The behaviours the manager keeps by name while loading (a later one of a name replaces an earlier).
enum E_NAMED_BEHAVIOR
{
	ENB_PLAYER,
	ENB_CIVILIAN,
	ENB_AGGRESSIVE_NO_PATH,
	ENB_DIE,
	ENB_SHUTDOWN,
	ENB_COUNT
};
extern const char* const E_NAMED_BEHAVIOR_NAMES[ENB_COUNT];

//! The level's behaviours, read from the behaviour file, indexed by their place in it. A global
//! singleton; main thread only.
class BehaviorManager
{
public:
	//! Makes the manager and reads the file when there is none; the existing one otherwise. A missing
	//! or damaged file leaves the behaviours read before the fault (none for a missing one). Parent
	//! and target indices outside the table are cleared (the transition dropped), and a parent chain
	//! that loops is cut at its closing link, each with a log line.
	static BehaviorManager* load(const char* fileName = nullptr);
	//! The manager, or null while there is none.
	static BehaviorManager* getInstance();
	//! Deletes every behaviour and the manager.
	static void destroy();

	//! Looks every behaviour's scripts up in the AI script bank, once the scripts are loaded.
	void resolveScripts();

	//! The behaviour at that index, none outside 0..count-1.
	Behavior* getBehavior(int index) const;
	int getCount() const { return count; }
	//! The kept behaviour of that name, none when the file has none (or no manager exists).
	static Behavior* getNamedBehavior(E_NAMED_BEHAVIOR which);

	~BehaviorManager();
	BehaviorManager(const BehaviorManager&) = delete;
	BehaviorManager& operator=(const BehaviorManager&) = delete;

private:
	BehaviorManager() = default;
	void read(const char* fileName);
	void checkLinks(const char* fileName);
	void cutParentLoops(const char* fileName);

	std::int32_t count = 0;
	Behavior** behaviours = nullptr;
	Behavior* named[ENB_COUNT] = {};
};

#endif
