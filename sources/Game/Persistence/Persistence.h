#ifndef GAME_PERSISTENCE_PERSISTENCE_H
#define GAME_PERSISTENCE_PERSISTENCE_H

//! Stands in for the save game until progress is built: nothing is read or written.
class Persistence
{
public:
	//! Reads the save file ("Kestrane2.sav").
	static void load();
	//! Writes the save file (recorded).
	static void saveGame();
};

#endif
