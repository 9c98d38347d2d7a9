#ifndef GAME_CONTROLHANDLERS_CONTROLACTIONS_H
#define GAME_CONTROLHANDLERS_CONTROLACTIONS_H

class Character;
class Player;

//! The character and player actions the control handlers start: weapon use, melee, aiming,
//! vehicle entry and cover steps, each forwarded to the character or the player.
class ControlActions
{
public:
	//! Starts (0) or finishes (1, the throw) an attack with the held weapon.
	static void attack(Character& character, int phase);
	//! The held grenade leaves the hand.
	static void fireWeapon(Character& character, int phase);
	//! A melee press: the next strike of the combo.
	static void updateMeleeAttack(Character& character);
	//! Ends a continuous fire: its loop sound stops and `fireLoopStopped` is set.
	static void stopFiringLoop(Character& character);
	//! Blends the aim pose in or out.
	static void applyAimBlend(Character& character, float from, float to);
	//! Enters the vehicle ahead or leaves the one the player is in.
	static void toggleVehicleEntry(Player& player, bool fromButton);
	//! The cover button's step: take, move along or leave cover.
	static void updateCoverStep(Player& player);
};

#endif
