#ifndef LUMORA_COLLADA_ANIMATIONKEYS_H
#define LUMORA_COLLADA_ANIMATIONKEYS_H

// Reading stored key elements in place. Arrays of a data block carry no alignment promise, so
// every element is copied out rather than dereferenced.

#include <cstdint>
#include <cstring>

#include "lumora/collada/SAnimationAccessor.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! Element e of a key array of T.
template <class T>
inline T keyElement(const SKeyArray& keys, std::int32_t e)
{
	T value;
	std::memcpy(&value, keys.Data + static_cast<std::size_t>(e) * sizeof(T), sizeof(T));
	return value;
}

//! Component i of key k of a float channel with n floats per key.
inline float floatKey(const SAnimationAccessor& accessor, std::int32_t sampler, std::int32_t k, std::int32_t n = 1,
					  std::int32_t i = 0)
{
	return keyElement<float>(accessor.getOutput(sampler), k * n + i);
}

//! Value i of an array of floats (a value buffer or a default value).
inline float floatAt(const void* values, std::int32_t i)
{
	float value;
	std::memcpy(&value, static_cast<const std::uint8_t*>(values) + 4 * static_cast<std::size_t>(i), 4);
	return value;
}

inline void setFloatAt(void* values, std::int32_t i, float value)
{
	std::memcpy(static_cast<std::uint8_t*>(values) + 4 * static_cast<std::size_t>(i), &value, 4);
}

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
