#ifndef GAME_DEV_DEVSCRIPT_H
#define GAME_DEV_DEVSCRIPT_H

#include <string>
#include <vector>

//! A developer's script of the world: one "TICK COMMAND ARGS" per line ('#' starts a comment), each
//! command due at the first in-game frame at or after its tick. Commands: "camera X Y Z TX TY TZ
//! [TICKS]" (the scene camera goes to X Y Z looking at TX TY TZ, gliding there over TICKS frames),
//! "camera NAME DX DY DZ" (the camera follows the named object at that offset from its feet,
//! looking at its chest), "play" (leaves the main menu as its play button does), "walk-to NAME X Y
//! [RADIUS]" (the named character walks to the point, arriving within RADIUS) and "wander NAME" (it
//! walks from one point of the navigation mesh to the next), "damage NAME AMOUNT KIND SOURCE" (the
//! named character takes the damage as from a weapon of that kind held by SOURCE, or by nothing for
//! "-") and "wanted LEVEL" (the wanted level, 0 to 5, is set as the mission scripts set it),
//! "camera off" (gives the scene camera back to the camera manager) and "camera-mode MODE [NAME] [SECONDS]" (the camera manager switches
//! to the mode, following the named object or the player; mode 3 uses the named camera object) and "place NAME X Y HEADING" (the named object is
//! put there at once, as a script's teleport puts it; a character on the navigation triangle under
//! the point, turned to the compass heading: 0 facing south, 90 east), "give INDEX [AMMO]" (the
//! current player is given the weapon of that inventory index, its ammunition counter then set to
//! AMMO when given), "lock NAME" (the player locks on to the named object, "-" releasing it),
//! "halt NAME" (the named vehicle stops where it is) and "immovable NAME 0|1" (its mass is raised
//! so nothing pushes it, or given back), "impact NAME VEHICLE SPEED" (the named vehicle strikes the
//! named character at SPEED km/h along its facing, as the contact listener reports it). The driving commands (DevVehicleCommands) put the player's
//! character at the wheel and hold the vehicle's inputs.
class DevScript
{
public:
	enum E_COMMAND
	{
		EC_CAMERA,
		EC_PLAY,
		EC_WALK_TO,
		EC_WANDER,
		EC_DAMAGE,
		EC_WANTED,
		EC_CAMERA_OFF,
		EC_CAMERA_MODE,
		EC_PLACE,
		EC_GIVE,
		EC_LOCK,
		// vehicles: "halt NAME" and "immovable NAME 0|1"
		EC_HALT,
		EC_IMMOVABLE,
		// combat: "impact NAME VEHICLE SPEED"
		EC_IMPACT,
		// driving: "enter NAME", "exit NAME", "throttle NAME V", "steer NAME V", "stick NAME X Y", "aux NAME V"
		EC_ENTER,
		EC_EXIT,
		EC_THROTTLE,
		EC_STEER,
		EC_STICK,
		EC_AUX,
		// engine sound: "signal NAME 0|1"
		EC_SIGNAL,
		// doors: "door NAME left|right open|close"
		EC_DOOR,
		// vehicle damage: "restore NAME 0|1"
		EC_RESTORE,
		// lights: "hour H"
		EC_HOUR,
		// story: "new-game" and "continue"
		EC_NEW_GAME,
		EC_CONTINUE,
		// scene nodes: "node UID 0|1"
		EC_NODE,
		// level: the far-despawn test's objects and a second load
		EC_DRIVER,
		EC_SPAWN,
		EC_RELOAD_LEVEL,
		EC_AMBIENT,
		// car rental: "rent N"
		EC_RENT,
		EC_COUNT
	};
	static const char* const CommandNames[EC_COUNT];
	//! walk-to's arrival radius when none is given: a destination's own default.
	static constexpr float kDefaultRadius = 100.0f;

	struct SCommand
	{
		int tick = 0;
		E_COMMAND command = EC_PLAY;
		float eye[3] = {};
		float target[3] = {};
		int glideTicks = 0; // 0: there at once
		//! The object a command moves or the camera follows; empty for the camera's fixed pose.
		std::string name;
		float point[2] = {};        // walk-to's destination
		float at[2] = {};           // place's point
		float heading = 0.0f;       // place's compass heading, degrees
		int ammo = -1;              // give's ammunition; -1 leaves the counter as giving left it
		float radius = kDefaultRadius;
		int amount = 0;             // damage's amount, wanted's level, give's index, immovable's switch
		int kind = 0;               // damage's kind
		std::string source;         // damage's source; empty for none
		int cameraMode = 0;         // camera-mode's mode and blend seconds
		float blendSeconds = 0.0f;
		int line = 0;
		float speed = 0.0f;         // combat: impact's speed, km/h (the vehicle's name in source)
		float input[2] = {}; // driving: the throttle, steer or aux value, the stick's X Y
	};

	//! Reads the whole file; false with error set to "FILE: line N: reason" (or "FILE: cannot be
	//! read") at the first bad line, holding no command then.
	bool load(const std::string& path, std::string& error);
	//! Same from text in memory; name stands for the file in the message.
	bool parse(const std::string& text, const std::string& name, std::string& error);

	//! Commands due at tick that have not been taken yet, in file order.
	std::vector<SCommand> takeDue(int tick);
	size_t size() const { return commands.size(); }
	//! Every command read, taken or not (driving: their names are checked at the start).
	const std::vector<SCommand>& all() const { return commands; }
	bool empty() const { return commands.empty(); }

	// Readers the command files share: each answers the reason a line is refused, empty when read.
	//! "VERB NAME 0|1": the name and the switch into command (amount); choices explains 0 and 1.
	static std::string readNameSwitch(const std::vector<std::string>& words, const char* verb, const char* choices,
									  SCommand& command);
	//! A whole-word integer in [0, INT_MAX].
	//! A finite number, the whole word.
	static bool readCoordinate(const std::string& word, float& out);
	static bool readCount(const std::string& word, int& out);

private:
	std::vector<SCommand> commands;
	size_t next = 0; // commands are kept sorted by tick, file order among equal ticks
};

#endif
