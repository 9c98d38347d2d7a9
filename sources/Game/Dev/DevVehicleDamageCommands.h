#ifndef GAME_DEV_DEVVEHICLEDAMAGECOMMANDS_H
#define GAME_DEV_DEVVEHICLEDAMAGECOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

class LevelObject;
class Vehicle;

//! The developer script's vehicle damage: "restore NAME 0|1" repairs the named vehicle (1 the
//! quick repair to 10 health, 0 the full one), and "damage NAME AMOUNT KIND SOURCE" naming a
//! vehicle hits it as a weapon does.
class DevVehicleDamageCommands
{
public:
	//! The most damage one script line deals, and the damage kinds there are.
	static constexpr int kMaxAmount = 100000;
	static constexpr int kMaxKind = 9;

	//! The reason a restore line is refused, empty when it was read into command.
	static std::string read(const std::vector<std::string>& words, DevScript::SCommand& command);
	//! Runs a restore; false with a log line when no vehicle has the name.
	static bool run(const DevScript::SCommand& command);
	//! The damage through the vehicle's own; an amount or kind out of range changes nothing and
	//! logs a line. False when nothing was applied.
	static bool damage(Vehicle& vehicle, const DevScript::SCommand& command, LevelObject* source);
};

#endif
