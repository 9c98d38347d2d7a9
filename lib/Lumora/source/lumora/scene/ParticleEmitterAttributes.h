#ifndef LUMORA_SCENE_PARTICLEEMITTERATTRIBUTES_H
#define LUMORA_SCENE_PARTICLEEMITTERATTRIBUTES_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"
#include "lumora/io/IAttributes.h"

namespace lumora
{
namespace scene
{
namespace particle_emitter
{

//! The emission settings every classic emitter saves, as one block.
struct SEmissionSettings
{
	core::vector3df Direction;
	std::uint32_t MinParticlesPerSecond = 0;
	std::uint32_t MaxParticlesPerSecond = 0;
	video::SColor MinStartColor;
	video::SColor MaxStartColor;
	std::uint32_t MinLifeTime = 0;
	std::uint32_t MaxLifeTime = 0;
	std::int32_t MaxAngleDegrees = 0;
};

//! "Direction", "MinParticlesPerSecond", "MaxParticlesPerSecond", "MinStartColor", "MaxStartColor",
//! "MinLifeTime", "MaxLifeTime", "MaxAngleDegrees".
void writeEmission(io::IAttributes* out, const SEmissionSettings& settings);

//! Reads the block by name and clamps it: a zero direction becomes (0, 0.01, 0) (a non-number keeps
//! the one held), the maximum rate lies in 1..200 and the minimum in 1..maximum, the maximum life is
//! at least the minimum. Answers the index of "MaxAngleDegrees", or -1.
std::int32_t readEmission(io::IAttributes* in, SEmissionSettings& settings);

//! The saved "Box" half size as a box centred on the origin; a component of 0 or less, or not a
//! number, becomes 1.
core::aabbox3df readBox(io::IAttributes* in);

//! The value of the vector named so, when it is there and finite.
bool readVector(io::IAttributes* in, const char* name, core::vector3df& value);
//! The value of the float named so, when it is there and finite.
bool readFloat(io::IAttributes* in, const char* name, float& value);
//! The value of the bool named so, when it is there.
bool readBool(io::IAttributes* in, const char* name, bool& value);

} // namespace particle_emitter
} // namespace scene
} // namespace lumora

#endif
