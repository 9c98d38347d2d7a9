#ifndef LUMORA_CORE_DUAL_QUATERNION_H
#define LUMORA_CORE_DUAL_QUATERNION_H

#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace core
{

//! A per-joint skinning transform: eight floats, the rotation part X, Y, Z, W, then the
//! dual part X, Y, Z, W (half the translation times the rotation).
class dual_quaternion
{
public:
	//! No rotation, no translation.
	constexpr dual_quaternion() : Rotation(0.0f, 0.0f, 0.0f, 1.0f), Dual(0.0f, 0.0f, 0.0f, 0.0f) {}
	constexpr dual_quaternion(const quaternion& rotation, const quaternion& dual) : Rotation(rotation), Dual(dual) {}

	//! The rotation of the matrix (quaternion::setFromMatrix) and its translation (elements 12-14).
	static dual_quaternion fromMatrix(const CMatrix4<float>& m)
	{
		return fromRotationTranslation(quaternion(m), vector3d<float>(m[12], m[13], m[14]));
	}
	//! d = ½ (t.x q.w + t.y q.z − t.z q.y, t.y q.w − t.x q.z + t.z q.x, t.x q.y − t.y q.x + t.z q.w,
	//! −(t.x q.x + t.y q.y + t.z q.z)).
	static constexpr dual_quaternion fromRotationTranslation(const quaternion& q, const vector3d<float>& t)
	{
		return dual_quaternion(q, quaternion(0.5f * (t.X * q.W + t.Y * q.Z - t.Z * q.Y),
											 0.5f * (t.Y * q.W - t.X * q.Z + t.Z * q.X),
											 0.5f * (t.X * q.Y - t.Y * q.X + t.Z * q.W),
											 -0.5f * (t.X * q.X + t.Y * q.Y + t.Z * q.Z)));
	}

	constexpr bool operator==(const dual_quaternion& o) const { return Rotation == o.Rotation && Dual == o.Dual; }
	constexpr bool operator!=(const dual_quaternion& o) const { return !(*this == o); }

	quaternion Rotation;
	quaternion Dual;
};

} // namespace core
} // namespace lumora

#endif
