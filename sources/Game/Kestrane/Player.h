#ifndef GAME_KESTRANE_PLAYER_H
#define GAME_KESTRANE_PLAYER_H

//! Stands in for the player until characters are built: only the pointer to the current one.
class Player
{
public:
	//! The player the controls follow; null while no level is loaded.
	static Player* currentPlayer;
};

#endif
