#ifndef SOURCES_CORE_FRAMESTATS_H
#define SOURCES_CORE_FRAMESTATS_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

//! The per-frame figures of a run (--frame-stats FILE): for each frame tick the processor time of
//! the game's update and draw submission, the heap blocks the main thread asked for in it and the
//! draw calls it submitted, kept in memory and written as CSV when the run ends. The file is
//! opened at the start, so an unwritable path stops the run before any frame. Main thread only.
class FrameStats
{
public:
	//! The application's steps of a frame whose processor time is summed while a file is open.
	enum E_STEP
	{
		ES_OBJECTS_UPDATE, //!< the update list (touch handlers, HUD, ...)
		ES_STATES_UPDATE,  //!< the game-state machine: the world, characters, vehicles, physics, streaming
		ES_MENUS_UPDATE,
		ES_SCENE_ANIMATE,  //!< the scene manager's update of its nodes
		ES_SCENE_DRAW,     //!< the scene's draw submission
		ES_RENDERABLES,    //!< the draw list and the input modes' 3D drawing
		ES_HUD_2D,         //!< the 2D pass: the overlays (HUD), the state's overlay and the script layer
		ES_MENUS_DRAW,
		ES_PRESENT,        //!< end of scene, buffer swap and present
		ES_COUNT
	};
	static const char* const StepNames[ES_COUNT];

	//! The in-game state's update split at its own numbered steps (inside ES_STATES_UPDATE): each
	//! is named after the first and last step it covers.
	enum E_WORLD_STEP : int
	{
		EW_WORLD,      //!< 1-7: frame time, fade, clock, HUD zone, timers, model cache, zones
		EW_OBJECTS,    //!< 8-9: the proximity list, despawns, the frame lists, other objects
		EW_CHARACTERS, //!< 10-11: characters, players, vehicle missions
		EW_VEHICLES,   //!< 12: vehicles and the trams' pre-step
		EW_PHYSICS,    //!< 13-14: the fixed steps and their read-back
		EW_SCRIPTS,    //!< 15-16: vehicle choice, collectibles, scripts, camera, wanted level, trails
		EW_SPAWNING,   //!< 17
		EW_PROPS,      //!< 18-19: the lock-on marker, knocked-loose props
		EW_STREAMING,  //!< 20
		EW_POST,       //!< 21-22: the physics post-update
		EW_COUNT
	};
	static const char* const WorldStepNames[EW_COUNT];

	struct SRow
	{
		int tick;
		std::int64_t micros;
		std::uint64_t allocations;
		std::uint32_t drawCalls;
	};

	static FrameStats& getInstance();

	//! Opens path for writing and keeps room for expectedFrames rows (0: a default); false with a
	//! line in error when it cannot be written.
	bool open(const std::string& path, int expectedFrames, std::string& error);
	bool isOpen() const { return file != nullptr; }
	//! The frame tick the rows are written under (null: the rows are counted from 1).
	void setTickSource(int (*source)()) { tickSource = source; }

	//! Brackets one frame's work; nothing happens while no file is open.
	void beginFrame();
	//! drawCalls: those the frame submitted (0 when it drew nothing).
	void endFrame(std::uint32_t drawCalls);

	//! Marks the end of one step: the time since the last mark (or the frame's start) goes to it.
	void markStep(E_STEP step);
	//! Marks the end of a wait (a sleep of the frame step): the time since the last mark goes to
	//! no step.
	void markIdle();
	//! The summed microseconds of a step since the file was opened or the sums cleared (the
	//! monotonic clock, cheap to read: for shares of the frame).
	std::int64_t getStepMicros(E_STEP step) const { return stepSums[step]; }
	void clearStepSums();

	//! Starts the in-game steps' marks; markWorldStep then works as markStep over them.
	void beginWorldSteps();
	void markWorldStep(E_WORLD_STEP step);
	std::int64_t getWorldStepMicros(E_WORLD_STEP step) const { return worldStepMicros[step]; }

	const std::vector<SRow>& getRows() const { return rows; }
	//! Writes the header and the rows and closes the file; false when writing failed.
	bool finish();
	//! Drops the rows and closes the file unwritten.
	void reset();

private:
	FrameStats() = default;

	std::FILE* file = nullptr;
	std::vector<SRow> rows;
	int (*tickSource)() = nullptr;
	std::int64_t startMicros = 0;
	std::int64_t lastMarkMicros = 0;
	std::int64_t stepSums[ES_COUNT] = {};
	std::int64_t lastWorldMarkMicros = 0;
	std::int64_t worldStepMicros[EW_COUNT] = {};
	bool inWorldSteps = false;
	std::uint64_t startAllocations = 0;
	bool inFrame = false;
};

#endif
