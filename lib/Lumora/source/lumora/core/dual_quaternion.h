#ifndef LUMORA_CORE_DUAL_QUATERNION_H
#define LUMORA_CORE_DUAL_QUATERNION_H

#include "lumora/core/quaternion.h"

namespace lumora
{
namespace core
{

//! A per-joint skinning transform: eight floats, the rotation part X, Y, Z, W, then the
//! dual part X, Y, Z, W. Only the layout is shared; the skinning code does the math.
class dual_quaternion
{
public:
	//! No rotation, no translation.
	constexpr dual_quaternion() : Rotation(0.0f, 0.0f, 0.0f, 1.0f), Dual(0.0f, 0.0f, 0.0f, 0.0f) {}
	constexpr dual_quaternion(const quaternion& rotation, const quaternion& dual) : Rotation(rotation), Dual(dual) {}

	constexpr bool operator==(const dual_quaternion& o) const { return Rotation == o.Rotation && Dual == o.Dual; }
	constexpr bool operator!=(const dual_quaternion& o) const { return !(*this == o); }

	quaternion Rotation;
	quaternion Dual;
};

} // namespace core
} // namespace lumora

#endif
