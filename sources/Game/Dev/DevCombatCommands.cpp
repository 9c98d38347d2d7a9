/*
 * Reads an impact line into a command and later plays it as a hit on a character, without the two
 * having to touch. The speed stays in km/h in the command and is converted only when the hit is
 * dealt.
 */
#include "Game/Dev/DevCombatCommands.h"

#include <cmath>
#include <cstdlib>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "lumora/os/Printer.h"

namespace devcombatcommands
{
//! km/h to the velocity's units per second.
constexpr float kKmhToUnits = 1000.0f / 3600.0f;

void warn(const std::string& line)
{
	lumora::os::Printer::log(("dev script: " + line).c_str(), lumora::ELL_WARNING);
}
} // namespace devcombatcommands

std::string DevCombatCommands::readImpact(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (words.size() != 5)
		return "impact takes NAME VEHICLE SPEED";
	command.name = words[2];
	command.source = words[3];
	char* end = nullptr;
	const float speed = std::strtof(words[4].c_str(), &end);
	// The parse must end at the word's last character, so "30x" is refused; strtof also accepts
	// "inf" and "nan", which the finite test turns away.
	if (words[4].empty() || end == nullptr || *end != '\0' || !std::isfinite(speed) || speed < 0.0f)
		return "bad impact speed \"" + words[4] + "\" (km/h, 0 or more)";
	command.speed = speed;
	return "";
}

void DevCombatCommands::impact(const DevScript::SCommand& command, Character* character, LevelObject* vehicle)
{
	using namespace devcombatcommands;
	if (character == nullptr)
	{
		warn("impact " + command.name + ": no such character");
		return;
	}
	auto* striker = dynamic_cast<Vehicle*>(vehicle);
	if (striker == nullptr)
	{
		warn("impact " + command.name + ": no vehicle " + command.source);
		return;
	}
	lumora::core::vector3df facing = striker->getDirection();
	// The strike runs level. A vehicle pointing straight up or down has no length left here, and
	// so no direction to normalize.
	facing.Z = 0.0f;
	if (facing.getLengthSQ() <= 0.0f)
	{
		warn("impact " + command.name + ": the vehicle " + command.source + " faces no way over the ground");
		return;
	}
	facing.normalize();
	// 36 km/h becomes 10 units per second, so a facing of (0, 1, 0) strikes with (0, 10, 0).
	const float units = command.speed * kKmhToUnits;
	// The vehicle moves at the speed for the touch only; its own motion takes over again after.
	const float heldSpeed = striker->speed;
	striker->speed = units;
	character->onVehicleImpact(striker, facing * units);
	striker->speed = heldSpeed;
}
