/*
 * Turns script text into a list of commands sorted by tick and hands them out as the ticks pass.
 * load reads a file and gives its text to parse, which splits the lines into words and has
 * devscript::readLine fill one SCommand per line. The readers answer with a reason for refusal, an
 * empty string meaning success, and parse adds the file name and line number to it. A parse
 * replaces the whole list or leaves it empty, and sets the cursor next back to the start; takeDue
 * moves that cursor forward.
 */
#include "Game/Dev/DevScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Dev/DevClockCommands.h" // lights
#include "Game/Dev/DevLevelCommands.h"
#include "Game/Dev/DevNodeCommands.h" // scene nodes
#include "Game/Dev/DevRentalCommands.h" // car rental
#include "Game/Dev/DevStoryCommands.h" // story
#include "Game/Dev/DevCombatCommands.h"
#include "Game/Dev/DevVehicleCommands.h" // driving
#include "Game/Dev/DevVehicleDamageCommands.h" // vehicle damage
#include "Game/Dev/DevVehicleSignalCommands.h" // engine sound
#include "Game/Dev/DevVehicleDoorCommands.h" // doors
#include "Game/Weapon/WeaponInventory.h"

// Indexed by E_COMMAND: readLine casts the index of the matching word straight to the enum, so
// both lists must keep the same order. "camera off" holds a space and so never equals a single
// word; readLine sets that command itself when "camera" is followed by "off".
const char* const DevScript::CommandNames[EC_COUNT] = {"camera", "play", "walk-to", "wander", "damage", "wanted",
															   "camera off", "camera-mode", "place", "give", "lock", "halt", "immovable",
															   "impact",
															   // driving
															   "enter", "exit", "throttle", "steer", "stick", "aux",
															   // engine sound
															   "signal",
															   // doors
															   "door",
															   // vehicle damage
															   "restore",
															   // lights
															   "hour",
															   // story
															   "new-game", "continue",
															   // scene nodes
															   "node",
															   // level
															   "driver", "spawn", "reload-level", "ambient",
															   // car rental
															   "rent"};

// The digits-only test comes first because strtoll alone would take a sign, leading spaces or the
// "12" of "12x". On failure out keeps its value.
bool DevScript::readCount(const std::string& word, int& out)
{
	if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
		return false;
	// strtoll sets errno on overflow but never clears it, so an older error would otherwise refuse
	// a good number.
	errno = 0;
	const long long value = std::strtoll(word.c_str(), nullptr, 10);
	// Two limits: errno catches what long long cannot hold, the comparison what int cannot. With a
	// 32-bit int, 3000000000 passes the first and fails the second.
	if (errno != 0 || value > std::numeric_limits<int>::max())
		return false;
	out = static_cast<int>(value);
	return true;
}

// words still starts with the tick and the verb, so NAME and the switch make four. choices only
// goes into the message. The name may already be stored when the switch is refused; parse then
// drops the command.
std::string DevScript::readNameSwitch(const std::vector<std::string>& words, const char* verb, const char* choices,
									  SCommand& command)
{
	if (words.size() != 4)
		return std::string(verb) + " takes NAME 0|1";
	command.name = words[2];
	if (words[3] != "0" && words[3] != "1")
		return std::string("bad ") + verb + " switch \"" + words[3] + "\" (" + choices + ")";
	command.amount = words[3] == "1" ? 1 : 0;
	return "";
}

namespace devscript
{
//! The inventory's last weapon index (its slot 0 holds none).
constexpr int kLastWeaponIndex = WeaponInventory::kWeaponCount - 1;

bool readCount(const std::string& word, int& out)
{
	return DevScript::readCount(word, out);
}

bool readCoordinate(const std::string& word, float& out)
{
	return DevScript::readCoordinate(word, out);
}
} // namespace devscript

// strtof stops at the first character it cannot use, so the end must be the word's terminator:
// "12x" is refused. An empty word also ends there and needs its own test. The finite test refuses
// "inf", "nan" and values too large for a float, such as 1e50.
bool DevScript::readCoordinate(const std::string& word, float& out)
{
	char* end = nullptr;
	const float value = std::strtof(word.c_str(), &end);
	if (word.empty() || end == nullptr || *end != '\0' || !std::isfinite(value))
		return false;
	out = value;
	return true;
}

namespace devscript
{
// "walk-to NAME X Y [RADIUS]": a finite point, a radius above 0.
std::string readWalkTo(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	// Cannot wrap below zero: readLine refuses lines of fewer than two words before any reader
	// runs.
	const size_t args = words.size() - 2;
	if (args != 3 && args != 4)
		return "walk-to takes NAME X Y [RADIUS]";
	command.name = words[2];
	if (!readCoordinate(words[3], command.point[0]) || !readCoordinate(words[4], command.point[1]))
		return "walk-to coordinates must be finite numbers";
	// Without a fourth argument the radius stays at kDefaultRadius.
	if (args == 4 && (!readCoordinate(words[5], command.radius) || command.radius <= 0.0f))
		return "bad radius \"" + words[5] + "\"";
	return "";
}

// "place NAME X Y HEADING": a finite point and heading.
std::string readPlace(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (words.size() != 6)
		return "place takes NAME X Y HEADING";
	command.name = words[2];
	for (int i = 0; i < 2; ++i)
		if (!readCoordinate(words[3 + i], command.at[i]))
			return "place coordinates must be finite numbers";
	if (!readCoordinate(words[5], command.heading))
		return "bad place heading \"" + words[5] + "\"";
	return "";
}

// "give INDEX [AMMO]": an inventory index 1 to 15, a whole amount of ammunition.
std::string readGive(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	const size_t args = words.size() - 2;
	if (args != 1 && args != 2)
		return "give takes INDEX [AMMO]";
	// readCount must succeed before amount is compared, as a refused word leaves it at its
	// default. Index 0 is a whole number but names the empty slot, hence the lower bound.
	if (!readCount(words[2], command.amount) || command.amount < 1 || command.amount > kLastWeaponIndex)
		return "bad weapon index \"" + words[2] + "\" (1 to " + std::to_string(kLastWeaponIndex) + ")";
	// Left out, ammo stays -1, which differs from an explicit 0: "give 3" leaves the counter
	// alone, "give 3 0" asks for zero.
	if (args == 2 && !readCount(words[3], command.ammo))
		return "bad ammunition \"" + words[3] + "\"";
	return "";
}

// "camera NAME DX DY DZ": the offset of the eye from the object's feet.
std::string readFollow(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	// Makes no count check of its own: readLine calls it only with four arguments, so words 2 to 5
	// exist.
	command.name = words[2];
	for (int i = 0; i < 3; ++i)
		if (!readCoordinate(words[3 + i], command.eye[i]))
			return "camera offsets must be finite numbers";
	return "";
}

// "damage NAME AMOUNT KIND SOURCE": whole amounts and kinds, "-" for no source.
std::string readDamage(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (words.size() != 6)
		return "damage takes NAME AMOUNT KIND SOURCE";
	command.name = words[2];
	if (!readCount(words[3], command.amount))
		return "bad damage amount \"" + words[3] + "\"";
	if (!readCount(words[4], command.kind))
		return "bad damage kind \"" + words[4] + "\"";
	if (words[5] != "-")
		command.source = words[5];
	return "";
}

// "wanted LEVEL": 0 to 5.
std::string readWanted(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (words.size() != 3)
		return "wanted takes LEVEL";
	// Only the upper bound is tested, since readCount accepts no negative number.
	if (!readCount(words[2], command.amount) || command.amount > WantedLevelManager::kMaxLevel)
		return "bad wanted level \"" + words[2] + "\" (0 to " + std::to_string(WantedLevelManager::kMaxLevel) + ")";
	return "";
}

// "camera-mode MODE [NAME] [SECONDS]": a mode 0-5, a blend of finite seconds (negative cuts).
std::string readCameraMode(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	const size_t args = words.size() - 2;
	if (args < 1 || args > 3)
		return "camera-mode takes MODE [NAME] [SECONDS]";
	if (!readCount(words[2], command.cameraMode) || command.cameraMode > 5)
		return "bad camera mode \"" + words[2] + "\" (0 to 5)";
	size_t at = 3;
	float seconds = 0.0f;
	// A lone second argument that reads as a number is the blend, otherwise the name; with three
	// arguments the second is the name even if numeric. "camera-mode 1 2.5" leaves at on word 3
	// and blends over 2.5 seconds; "camera-mode 1 BOB 2.5" stores BOB and moves at to word 4.
	if (args >= 2 && !(args == 2 && readCoordinate(words[3], seconds)))
		command.name = words[at++];
	if (at < words.size() && !readCoordinate(words[at], command.blendSeconds))
		return "bad blend seconds \"" + words[at] + "\"";
	// Also catches "camera-mode 3 2", where the 2 was taken as seconds and no name was given.
	if (command.cameraMode == 3 && command.name.empty())
		return "camera-mode 3 takes the camera object's NAME";
	return "";
}

// Vehicles: "halt NAME" and "immovable NAME 0|1".
std::string readVehicle(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (command.command == DevScript::EC_HALT)
	{
		if (words.size() != 3)
			return "halt takes NAME";
		command.name = words[2];
		return "";
	}
	return DevScript::readNameSwitch(words, "immovable", "0 or 1", command);
}

// The reason a line is refused, empty when it was read into command.
std::string readLine(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	// Every reader below subtracts 2 from the word count or indexes words[1], and relies on this
	// check.
	if (words.size() < 2)
		return "expected \"TICK COMMAND ARGS\"";
	if (!readCount(words[0], command.tick))
		return "bad tick \"" + words[0] + "\"";
	int kind = 0;
	while (kind < DevScript::EC_COUNT && words[1] != DevScript::CommandNames[kind])
		++kind;
	if (kind == DevScript::EC_COUNT)
		return "unknown command \"" + words[1] + "\"";
	command.command = static_cast<DevScript::E_COMMAND>(kind);
	const size_t args = words.size() - 2;
	switch (command.command)
	{
	case DevScript::EC_PLAY: return args == 0 ? "" : "play takes no arguments";
	case DevScript::EC_WALK_TO: return readWalkTo(words, command);
	case DevScript::EC_PLACE: return readPlace(words, command);
	case DevScript::EC_GIVE: return readGive(words, command);
	case DevScript::EC_LOCK:
		if (args != 1)
			return "lock takes NAME";
		// "-" leaves the name empty, which stands for releasing the lock.
		if (words[2] != "-")
			command.name = words[2];
		return "";
	case DevScript::EC_WANDER:
		if (args != 1)
			return "wander takes NAME";
		command.name = words[2];
		return "";
	case DevScript::EC_DAMAGE: return readDamage(words, command);
	case DevScript::EC_WANTED: return readWanted(words, command);
	case DevScript::EC_CAMERA_MODE: return readCameraMode(words, command);
	case DevScript::EC_HALT:
	case DevScript::EC_IMMOVABLE: return readVehicle(words, command);
	// combat
	case DevScript::EC_IMPACT: return DevCombatCommands::readImpact(words, command);
	// driving: the seat and the held inputs
	case DevScript::EC_ENTER:
	case DevScript::EC_EXIT:
	case DevScript::EC_THROTTLE:
	case DevScript::EC_STEER:
	case DevScript::EC_STICK:
	case DevScript::EC_AUX: return DevVehicleCommands::read(words, command);
	case DevScript::EC_SIGNAL: return DevVehicleSignalCommands::read(words, command); // engine sound
	case DevScript::EC_DOOR: return DevVehicleDoorCommands::read(words, command); // doors
	case DevScript::EC_RESTORE: return DevVehicleDamageCommands::read(words, command); // vehicle damage
	case DevScript::EC_HOUR: return DevClockCommands::read(words, command); // lights
	case DevScript::EC_NEW_GAME:
	case DevScript::EC_CONTINUE: return DevStoryCommands::read(words, command); // story
	case DevScript::EC_NODE: return DevNodeCommands::read(words, command); // scene nodes
	case DevScript::EC_DRIVER:
	case DevScript::EC_SPAWN:
	case DevScript::EC_RELOAD_LEVEL:
	case DevScript::EC_AMBIENT: return DevLevelCommands::read(words, command); // level
	case DevScript::EC_RENT: return DevRentalCommands::read(words, command); // car rental
	// Of the names a word can match, only "camera" gets here; its forms are told apart below by
	// their argument count: 1 for off, 4 to follow, 6 or 7 for a fixed pose. A new command without
	// a case above would be read as a camera line.
	default: break;
	}
	if (args == 1 && words[2] == "off")
	{
		command.command = DevScript::EC_CAMERA_OFF;
		return "";
	}
	if (args == 4)
		return readFollow(words, command);
	if (args != 6 && args != 7)
		return "camera takes X Y Z TX TY TZ [TICKS] or NAME DX DY DZ";
	// Words 2 to 4 are the eye and 5 to 7 the target, which leaves word 8 for the glide ticks.
	for (int i = 0; i < 3; ++i)
		if (!readCoordinate(words[2 + i], command.eye[i]) || !readCoordinate(words[5 + i], command.target[i]))
			return "camera coordinates must be finite numbers";
	if (args == 7 && !readCount(words[8], command.glideTicks))
		return "bad glide ticks \"" + words[8] + "\"";
	// Equal points would give the camera no direction to look in.
	if (command.eye[0] == command.target[0] && command.eye[1] == command.target[1] && command.eye[2] == command.target[2])
		return "the camera cannot look at its own position";
	return "";
}
} // namespace devscript

bool DevScript::load(const std::string& path, std::string& error)
{
	// Read as raw bytes; a carriage return before a line feed counts as white space when parse
	// splits the words, so both line endings work.
	std::ifstream in(path, std::ios::binary);
	if (!in)
	{
		// A failed load also drops the script held before, so no old command can still come due.
		error = path + ": cannot be read";
		commands.clear();
		next = 0;
		return false;
	}
	std::stringstream text;
	text << in.rdbuf();
	return parse(text.str(), path, error);
}

bool DevScript::parse(const std::string& text, const std::string& name, std::string& error)
{
	std::vector<SCommand> read;
	std::istringstream lines(text);
	std::string line;
	int number = 0;
	while (std::getline(lines, line))
	{
		// Counts blank and comment lines too, so the number matches the one an editor shows.
		++number;
		const size_t hash = line.find('#');
		// Cuts at the first '#' wherever it stands, so an object's name cannot contain one.
		if (hash != std::string::npos)
			line.resize(hash);
		std::istringstream split(line);
		std::vector<std::string> words;
		for (std::string word; split >> word;)
			words.push_back(word);
		if (words.empty())
			continue;
		SCommand command;
		command.line = number;
		const std::string reason = devscript::readLine(words, command);
		if (!reason.empty())
		{
			error = name + ": line " + std::to_string(number) + ": " + reason;
			commands.clear();
			next = 0;
			return false;
		}
		read.push_back(command);
	}
	// Stable: lines of one tick run in the file's order.
	std::stable_sort(read.begin(), read.end(), [](const SCommand& a, const SCommand& b) { return a.tick < b.tick; });
	commands = std::move(read);
	next = 0;
	return true;
}

// Relies on the sort by tick: it stops at the first command still ahead. Skipped ticks are caught
// up: with commands at 100, 100 and 250, takeDue(120) returns the first two and takeDue(300) the
// third. A negative tick, as from a run without a tick source, takes nothing.
std::vector<DevScript::SCommand> DevScript::takeDue(int tick)
{
	std::vector<SCommand> due;
	while (next < commands.size() && commands[next].tick <= tick)
		due.push_back(commands[next++]);
	return due;
}
