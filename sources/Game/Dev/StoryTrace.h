#ifndef GAME_DEV_STORYTRACE_H
#define GAME_DEV_STORYTRACE_H

class WorldTrace;

//! The world trace's story subjects: "story N" for each story script once it has run (`state`,
//! `pc`); once a story script or a mission has run, "mission" (`id` of the running mission or -1,
//! `state`, `objective`) and "save" (`asked`, the save requests since the trace opened).
class StoryTrace
{
public:
	static void traceStory(WorldTrace& trace);
};

#endif
