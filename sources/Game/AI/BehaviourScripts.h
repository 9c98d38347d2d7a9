#ifndef GAME_AI_BEHAVIOURSCRIPTS_H
#define GAME_AI_BEHAVIOURSCRIPTS_H

class Character;

//! Stands in for what the "Player" behaviour's scripts do with weapons until behaviours run scripts:
//! run at the end of the current player's update.
class BehaviourScripts
{
public:
	//! A firearm attack requested (`lastAttackTime` set) while the upper layer plays neither the aim
	//! pose (1) nor the reload (121) raises the weapon; an empty clip, or a thrown weapon holding no
	//! projectile, with ammunition left reloads.
	static void runPlayerWeaponSteps(Character& player);
	// Falls and going down: run at the start of every character's motion update.
	//! A character whose root behaviour is "Die" falls dead; the current player walking (164) or
	//! running (123) off the ground jumps (92 or 93).
	static void runMotionSteps(Character& character);
	//! Right after a landing: the current player's hard landing (state 4) plays 95 and the fatal one
	//! (state 5) 94, so the state holds while it plays.
	static void onLanded(Character& character);
	// Vehicle entry and exit: run with the weapon steps.
	//! AI flag 0x2: walk to the door the vehicle chooses, then stages 0, 2, 3 and 5; 0x4: stages 7,
	//! 6, 10 and 11; 0x8: stage 8, then 11 once the bail-out (147) has ended. Each stage waits for
	//! the door or the character clip the one before started.
	static void runPlayerVehicleSteps(Character& player);
	//! One stage of the vehicle command (0 to 11) for the character and its vehicle.
	static void runVehicleStage(Character& character, int stage);
	//! Forgets a walk or stage in progress (a new level, a test).
	static void resetVehicleSteps();
};

#endif
