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
};

#endif
