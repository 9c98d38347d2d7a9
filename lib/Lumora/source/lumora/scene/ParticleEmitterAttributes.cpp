/*
 * Saves and restores the emission block that emitters share, and reads single values by name.
 * Writing stores the settings as they are, while reading does the range checks, so limits apply on
 * load only. Finite checks keep infinities and non-numbers out of vectors and floats. The
 * functions hold no state of their own; results go to the caller's objects.
 */
#include "lumora/scene/ParticleEmitterAttributes.h"

#include <cmath>

namespace lumora
{
namespace scene
{
namespace particle_emitter
{
namespace
{
bool finite(const core::vector3df& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }
} // namespace

void writeEmission(io::IAttributes* out, const SEmissionSettings& settings)
{
	if (out == nullptr)
		return;
	out->addVector3d("Direction", settings.Direction, false);
	out->addInt("MinParticlesPerSecond", static_cast<std::int32_t>(settings.MinParticlesPerSecond), false);
	out->addInt("MaxParticlesPerSecond", static_cast<std::int32_t>(settings.MaxParticlesPerSecond), false);
	out->addColor("MinStartColor", settings.MinStartColor, false);
	out->addColor("MaxStartColor", settings.MaxStartColor, false);
	out->addInt("MinLifeTime", static_cast<std::int32_t>(settings.MinLifeTime), false);
	out->addInt("MaxLifeTime", static_cast<std::int32_t>(settings.MaxLifeTime), false);
	out->addInt("MaxAngleDegrees", settings.MaxAngleDegrees, false);
}

std::int32_t readEmission(io::IAttributes* in, SEmissionSettings& settings)
{
	if (in == nullptr)
		return -1;
	// The caller's settings are input as well as output, because a rejected direction leaves the
	// held one in place.
	const core::vector3df direction = in->getVector3d("Direction");
	if (finite(direction))
		settings.Direction = direction;
	// This tests the held direction, so a zero one is replaced even when the saved value was
	// rejected.
	if (settings.Direction.X == 0.0f && settings.Direction.Y == 0.0f && settings.Direction.Z == 0.0f)
		settings.Direction = core::vector3df(0.0f, 0.01f, 0.0f);

	// Counts are saved as ints and compared unsigned, so a negative one is large.
	std::uint32_t maxRate = static_cast<std::uint32_t>(in->getInt("MaxParticlesPerSecond"));
	if (maxRate == 0)
		maxRate = 1;
	// A saved -1 becomes 4294967295 as unsigned and ends up as 200.
	if (maxRate > 199)
		maxRate = 200;
	std::uint32_t minRate = static_cast<std::uint32_t>(in->getInt("MinParticlesPerSecond"));
	if (minRate == 0)
		minRate = 1;
	// The maximum must be clamped first: saved rates of 500 and 300 give a maximum of 200, then a
	// minimum of 200.
	if (minRate > maxRate)
		minRate = maxRate;
	settings.MinParticlesPerSecond = minRate;
	settings.MaxParticlesPerSecond = maxRate;

	settings.MinStartColor = in->getColor("MinStartColor");
	settings.MaxStartColor = in->getColor("MaxStartColor");
	settings.MinLifeTime = static_cast<std::uint32_t>(in->getInt("MinLifeTime"));
	settings.MaxLifeTime = static_cast<std::uint32_t>(in->getInt("MaxLifeTime"));
	// The minimum wins a conflict: 4000 and 1000 load as 4000 and 4000.
	if (settings.MaxLifeTime < settings.MinLifeTime)
		settings.MaxLifeTime = settings.MinLifeTime;
	settings.MaxAngleDegrees = in->getInt("MaxAngleDegrees");
	return in->findAttribute("MaxAngleDegrees");
}

core::aabbox3df readBox(io::IAttributes* in)
{
	core::vector3df e = in != nullptr ? in->getVector3d("Box") : core::vector3df(0.0f, 0.0f, 0.0f);
	float* parts[3] = {&e.X, &e.Y, &e.Z};
	for (float* part : parts)
	{
		// The negated comparison also catches non-numbers, and the second test catches infinity. A
		// saved (5, 0, -2) gives the box (-5, -1, -1) to (5, 1, 1).
		if (!(*part > 0.0f) || !std::isfinite(*part))
			*part = 1.0f;
	}
	return core::aabbox3df(-e.X, -e.Y, -e.Z, e.X, e.Y, e.Z);
}

bool readVector(io::IAttributes* in, const char* name, core::vector3df& value)
{
	// Looking the name up first tells a missing attribute from a stored zero; on false the
	// caller's value is untouched.
	if (in == nullptr || in->findAttribute(name) < 0)
		return false;
	const core::vector3df read = in->getVector3d(name);
	if (!finite(read))
		return false;
	value = read;
	return true;
}

bool readFloat(io::IAttributes* in, const char* name, float& value)
{
	if (in == nullptr || in->findAttribute(name) < 0)
		return false;
	const float read = in->getFloat(name);
	if (!std::isfinite(read))
		return false;
	value = read;
	return true;
}

bool readBool(io::IAttributes* in, const char* name, bool& value)
{
	if (in == nullptr || in->findAttribute(name) < 0)
		return false;
	value = in->getBool(name);
	return true;
}

} // namespace particle_emitter
} // namespace scene
} // namespace lumora
