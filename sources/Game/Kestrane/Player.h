#ifndef GAME_KESTRANE_PLAYER_H
#define GAME_KESTRANE_PLAYER_H

#include "lumora/core/vector3d.h"

class Character;

//! Stands in for the player until characters are built: the pointer to the current one, where
//! its character stands and the vehicle it sits in.
class Player
{
public:
	//! The vehicle the player sits in; only its place, z being its height.
	struct Vehicle
	{
		lumora::core::vector3d<float> position;
	};

	//! The player the controls follow; null while no level is loaded.
	static Player* currentPlayer;

	//! The vehicle the player is in, or null; not owned.
	Vehicle* getVehicle() const { return vehicle; }
	void setVehicle(Vehicle* inVehicle) { vehicle = inVehicle; }
	//! The world position of the player's character.
	const lumora::core::vector3d<float>& getPosition() const { return position; }
	void setPosition(const lumora::core::vector3d<float>& at) { position = at; }
	//! Where the object the player controls is: the vehicle while in one, else the character.
	const lumora::core::vector3d<float>& getControlledPosition() const;
	//! The player's character; null until one is given. Not owned.
	Character* getCharacter() const { return character; }
	void setCharacter(Character* inCharacter) { character = inCharacter; }

private:
	lumora::core::vector3d<float> position;
	Vehicle* vehicle = nullptr;
	Character* character = nullptr;
};

#endif
