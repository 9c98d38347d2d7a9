#ifndef LUMORA_SCENE_PARTICLEAFFECTORSUPPORT_H
#define LUMORA_SCENE_PARTICLEAFFECTORSUPPORT_H

#include "lumora/core/SColor.h"
#include "lumora/core/lumoraMath.h"
#include "lumora/core/vector3d.h"
#include "lumora/io/IAttributes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace lumora
{
namespace scene
{
namespace particle_affector
{

//! A float as whole milliseconds: truncated, negative and non-numbers give 0, too large the top.
inline std::uint32_t toU32(float value)
{
	if (!(value > 0.0f))
		return 0;
	if (value >= 4294967296.0f)
		return 0xFFFFFFFFu;
	return (std::uint32_t)value;
}

//! A float truncated into an s32, clamped at both ends; a non-number gives 0.
inline std::int32_t toS32(float value)
{
	return core::truncateToInt32(value);
}

//! A percentage drawn at birth: rand() rem (percent x 100), in hundredths; a divisor of 0 or less
//! gives 0 instead of a remainder by zero.
inline float drawVariation(float percent, std::int32_t randomValue)
{
	if (!(percent > 0.0f))
		return 0.0f;
	const std::int32_t n = toS32(percent * 100.0f);
	if (n <= 0)
		return 0.0f;
	return (float)(randomValue % n) / 100.0f;
}

inline bool isFinite(const core::vector3d<float>& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

//! Reads a saved block strictly by position: each step checks that the attribute at the cursor has
//! the expected name, reads it and moves on; the first one out of place stops the block.
class CBlockReader
{
public:
	CBlockReader(io::IAttributes* in, std::int32_t index) : In(in), Index(index) {}

	std::int32_t index() const { return Index; }

	//! A non-number keeps the value held.
	bool readFloat(const char* name, float& value)
	{
		if (!at(name))
			return false;
		const float read = In->getFloat(Index++);
		if (std::isfinite(read))
			value = read;
		return true;
	}

	bool readVector(const char* name, core::vector3d<float>& value)
	{
		if (!at(name))
			return false;
		const core::vector3d<float> read = In->getVector3d(Index++);
		if (isFinite(read))
			value = read;
		return true;
	}

	bool readColor(const char* name, video::SColor& value)
	{
		if (!at(name))
			return false;
		value = In->getColor(Index++);
		return true;
	}

	bool readBool(const char* name, bool& value)
	{
		if (!at(name))
			return false;
		value = In->getBool(Index++);
		return true;
	}

private:
	bool at(const char* name) const
	{
		if (In == nullptr || Index < 0 || Index >= In->getAttributeCount())
			return false;
		const char* found = In->getAttributeName(Index);
		return found != nullptr && std::strcmp(found, name) == 0;
	}

	io::IAttributes* In;
	std::int32_t Index;
};

} // namespace particle_affector
} // namespace scene
} // namespace lumora

#endif
