#ifndef GAME_PLAYER_PLAYERVEHICLESTEPS_H
#define GAME_PLAYER_PLAYERVEHICLESTEPS_H

class Character;

//! Orders the current player's entry and exit on its AI requests, one stage of the vehicle step
//! command at a time: the behaviour file's conditions cannot tell the stages apart, so the order
//! and the waits between them live here, and each stage is the command's own step.
class PlayerVehicleSteps
{
public:
	//! AI flag 0x2: walk to the door the vehicle chooses, then steps 0, 2, 3 and 5; 0x4: steps 7, 6,
	//! 10 and 11; 0x8: step 8, then 11 once the bail-out (147) has ended. Each step waits for the door
	//! or the character clip the one before started; the last one ends the request.
	static void run(Character& player);
	//! Forgets a walk or step in progress (a new level, a test).
	static void reset();
};

#endif
