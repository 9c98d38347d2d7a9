#ifndef GAME_DEV_SAVETRACE_H
#define GAME_DEV_SAVETRACE_H

class WorldTrace;

//! The world trace's subject "save": `bytes`, the size of the last save written (-1 when it failed),
//! once a save was tried; `load`, 1 or 0 for the last load's answer, once a load ran.
class SaveTrace
{
public:
	static void traceSave(WorldTrace& trace);
	//! Takes the counts when the trace opens, so that saves and loads of an earlier trace's run
	//! (or of anything before the trace) are not reported as its own.
	static void begin(const WorldTrace& trace);
};

#endif
