#ifndef GAME_DEV_DEVVEHICLECOMMANDS_H
#define GAME_DEV_DEVVEHICLECOMMANDS_H

#include <string>
#include <vector>

#include "Game/Dev/DevScript.h"

class LevelObject;
class Vehicle;

//! The developer script's driving commands: "enter NAME" puts the player's character at the wheel
//! as the end of getting in does (no walk, no animation), "exit NAME" takes it out again, and
//! "throttle NAME V", "steer NAME V", "stick NAME X Y" and "aux NAME V" set inputs (-1 to 1) that
//! hold until changed, written into the vehicle's control fields before each of its frames.
class DevVehicleCommands
{
public:
	//! The reason a driving line is refused, empty when it was read into command.
	static std::string read(const std::vector<std::string>& words, DevScript::SCommand& command);
	static bool isDriving(DevScript::E_COMMAND command);
	//! Every driving command names a vehicle of the object lists; false with error set to
	//! "FILE: line N: no vehicle NAME" for the first that does not.
	static bool checkNames(const std::vector<DevScript::SCommand>& commands, const std::string& file,
						   std::string& error);
	//! Runs a driving command; false with a log line when its vehicle is gone.
	static bool run(const DevScript::SCommand& command);
	//! Writes the held inputs into their vehicles' control fields.
	static void applyInputs();
	//! No inputs held.
	static void reset();
	//! The vehicle turned to the compass heading (0 south, 90 east) and put at the point, its
	//! height kept.
	static void place(const DevScript::SCommand& command, Vehicle& vehicle);
	//! How high above its feet a following camera looks at the object: a vehicle's roof, else
	//! fallback.
	static float lookHeight(LevelObject& object, float fallback);
	static Vehicle* findVehicle(const std::string& name);

private:
	struct SHeld
	{
		std::string name;
		float throttle = 0.0f;
		float steer = 0.0f;
		float steer2 = 0.0f;
		float aux = 0.0f;
	};
	static std::vector<SHeld>& held();
	static SHeld& heldFor(const std::string& name);
};

#endif
