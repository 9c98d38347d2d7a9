#ifndef GAME_DEV_SAVETRACE_H
#define GAME_DEV_SAVETRACE_H

class WorldTrace;

//! The world trace's subject "save": `bytes`, the size of the last save written (-1 when it failed),
//! once a save was tried; `load`, 1 or 0 for the last load's answer, once a load ran.
class SaveTrace
{
public:
	static void traceSave(WorldTrace& trace);
};

#endif
