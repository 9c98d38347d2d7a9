#ifndef GAME_DEV_DEVRUN_H
#define GAME_DEV_DEVRUN_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"
#include "Game/Dev/WorldTrace.h"
#include "lumora/core/vector3d.h"

class Character;
class LevelObject;

//! The game program's developer options in play: the developer script, whose commands run at the
//! start of the in-game frame (and which walks its characters there, each frame until they
//! arrive), and the world trace, written after each world update. Both stay idle
//! unless configured. Main thread only.
class DevRun
{
public:
	static DevRun& getInstance();

	//! Reads the script and starts the trace (an empty name leaves that one out), before the start-up
	//! changes folder; false with error set ("FILE: line N: reason" for a bad script line).
	bool configure(const std::string& scriptPath, const std::string& tracePath, std::string& error);
	//! Where the frame ticks come from (the host's frame count); without one both options stay idle.
	void setTickSource(int (*source)()) { tickSource = source; }
	//! Back to idle: no script, no trace, no camera pose held, no developer start.
	void reset();

	//! The developer start: the start-up runs as it always does, tapped past the splash at tick
	//! 1000 as the scripted runs tap it, but draws nothing until the first in-game frame; there the
	//! main menu stays up over the town (ES_MENU) or is left as the play command (ES_PLAY) or the
	//! new-game command (ES_NEW_GAME) leaves it, before the script's own commands of that frame.
	enum E_START
	{
		ES_NONE,
		ES_MENU,
		ES_PLAY,
		ES_NEW_GAME,
		ES_COUNT
	};
	//! The modes' words on the command line ("", "menu", "play", "new-game").
	static const char* const StartNames[ES_COUNT];
	//! The mode named by word; false (error set) for a word that names none.
	static bool readStart(const std::string& word, E_START& mode, std::string& error);
	void setStart(E_START mode);
	//! The touch-script lines of the developer start's tap on the splash.
	static const char* startTouches();
	//! True from a developer start's launch to its first in-game frame: the frames draw nothing.
	bool drawsNothingYet() const { return startPending; }

	//! Start of the in-game frame: runs the commands now due, then puts the camera on its
	//! scripted pose (one glide step further).
	void beginWorldFrame();
	//! After the camera manager's update: the scripted pose again, whatever the manager did.
	void holdCamera();
	//! End of the in-game frame: the trace's rows.
	void endWorldFrame();
	//! End of every frame, after its render: the trace's frame-end rows.
	void endFrame();

	WorldTrace& getTrace() { return trace; }
	bool holdsCamera() const { return cameraHeld; }

	//! Finds an object by name for the commands that name one; null when it knows none. The object
	//! lists are asked first; objects no list holds (the tram) add a lookup of their own.
	using ObjectLookup = LevelObject* (*)(const std::string& name);
	void addObjectLookup(ObjectLookup lookup);
	LevelObject* findObject(const std::string& name) const;
	//! The named object when it is a character, else null.
	Character* findCharacter(const std::string& name) const;
	//! Characters the script walks now.
	size_t walkerCount() const { return walkers.size(); }
	// driving: a script whose driving commands name no vehicle stops the game at the world's start
	//! Called (once) to end the run when the script cannot go on; the exit code then says why.
	void setQuitHook(void (*hook)()) { quitHook = hook; }
	//! 0 while the script runs, 2 once it stopped the game.
	int getExitCode() const { return exitCode; }
	//! walk-to's and wander's pace: half the stick, unarmed (the walk).
	static constexpr float kWalkPace = 0.5f;
	//! The height above an object's feet the following camera looks at: a character's chest.
	static constexpr float kFollowLookHeight = 120.0f;

private:
	DevRun() = default;
	int currentTick() const { return tickSource != nullptr ? tickSource() : -1; }
	void run(const DevScript::SCommand& command);
	void startGlide(const DevScript::SCommand& command);
	void placeCamera();
	void startFollow(const DevScript::SCommand& command);
	void startWalk(const DevScript::SCommand& command);
	//! The damage command: the named character hit as by its source's weapon.
	void damage(const DevScript::SCommand& command);
	//! The place command: the named object put at the point.
	void place(const DevScript::SCommand& command);
	void stepWalkers();
	static void play();

	DevScript script;
	WorldTrace trace;
	int (*tickSource)() = nullptr;
	bool cameraHeld = false;
	lumora::core::vector3df fromEye, fromTarget, toEye, toTarget;
	int glideTicks = 0;
	int glideStep = 0;
	// The followed object's name and the eye's offset from its feet; empty when not following.
	std::string followName;
	lumora::core::vector3df followOffset;
	bool followLost = false; // the name found nothing: said once
	std::vector<ObjectLookup> lookups;
	//! A character walking for the script: to its destination, or from one navigation point to
	//! the next.
	struct SWalker
	{
		std::string name;
		bool wander = false;
	};
	std::vector<SWalker> walkers;
	E_START start = ES_NONE;
	bool startPending = false; // set until the developer start's first in-game frame
	// driving
	std::string scriptFile;
	bool drivingChecked = false;
	int exitCode = 0;
	void (*quitHook)() = nullptr;
};

#endif
