#ifndef LUMORA_CORE_QUATERNION_H
#define LUMORA_CORE_QUATERNION_H

#include "lumora/core/CMatrix4.h"
#include "lumora/core/lumoraMath.h"
#include "lumora/core/vector3d.h"

#include <cmath>

namespace lumora
{
namespace core
{

//! A rotation as X, Y, Z, W (in that order); the identity is (0, 0, 0, 1).
//! Its matrix follows the engine's own table (see `getMatrix`), the transpose of the
//! usual column-vector form; every conversion here keeps to that table.
class quaternion
{
public:
	constexpr quaternion() : X(0.0f), Y(0.0f), Z(0.0f), W(1.0f) {}
	constexpr quaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
	//! From Euler angles in radians (see `set(x, y, z)`).
	quaternion(float x, float y, float z) { set(x, y, z); }
	//! From the rotation part of a matrix (see `setFromMatrix`).
	explicit quaternion(const CMatrix4<float>& m) { setFromMatrix(m); }

	constexpr bool operator==(const quaternion& o) const { return X == o.X && Y == o.Y && Z == o.Z && W == o.W; }
	constexpr bool operator!=(const quaternion& o) const { return !(*this == o); }

	bool equals(const quaternion& o, float tolerance = ROUNDING_ERROR_f32) const
	{
		return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance) && core::equals(Z, o.Z, tolerance) &&
		       core::equals(W, o.W, tolerance);
	}

	//! Component-wise sum (animators add increments this way; it is no rotation product).
	constexpr quaternion operator+(const quaternion& o) const { return quaternion(X + o.X, Y + o.Y, Z + o.Z, W + o.W); }
	constexpr quaternion operator*(float s) const { return quaternion(X * s, Y * s, Z * s, W * s); }

	//! The Hamilton product this ⊗ o.
	constexpr quaternion operator*(const quaternion& o) const
	{
		return quaternion(W * o.X + X * o.W + Y * o.Z - Z * o.Y, W * o.Y - X * o.Z + Y * o.W + Z * o.X,
		                  W * o.Z + X * o.Y - Y * o.X + Z * o.W, W * o.W - X * o.X - Y * o.Y - Z * o.Z);
	}
	quaternion& operator*=(const quaternion& o) { return *this = *this * o; }

	constexpr float dotProduct(const quaternion& o) const { return X * o.X + Y * o.Y + Z * o.Z + W * o.W; }

	quaternion& set(float x, float y, float z, float w)
	{
		X = x;
		Y = y;
		Z = z;
		W = w;
		return *this;
	}

	//! From Euler angles in radians (x about X, then y, then z), with the sines and
	//! cosines of the half angles in double precision; normalised unless the squared
	//! length is exactly 1.
	quaternion& set(float x, float y, float z)
	{
		const double hx = x * 0.5;
		const double hy = y * 0.5;
		const double hz = z * 0.5;
		const double sx = std::sin(hx), cx = std::cos(hx);
		const double sy = std::sin(hy), cy = std::cos(hy);
		const double sz = std::sin(hz), cz = std::cos(hz);
		X = (float)(sx * cy * cz - cx * sy * sz);
		Y = (float)(cx * sy * cz + sx * cy * sz);
		Z = (float)(cx * cy * sz - sx * sy * cz);
		W = (float)(cx * cy * cz + sx * sy * sz);
		return normalize();
	}
	quaternion& set(const vector3d<float>& euler) { return set(euler.X, euler.Y, euler.Z); }

	quaternion& makeIdentity() { return set(0.0f, 0.0f, 0.0f, 1.0f); }

	//! The conjugate: the inverse rotation of a unit quaternion.
	quaternion& makeInverse()
	{
		X = -X;
		Y = -Y;
		Z = -Z;
		return *this;
	}

	//! Scales to length 1 unless the squared length is exactly 1; a zero quaternion stays as it is.
	quaternion& normalize()
	{
		const float n = X * X + Y * Y + Z * Z + W * W;
		if (n == 1.0f || n == 0.0f)
			return *this;
		const float scale = 1.0f / std::sqrt(n);
		X *= scale;
		Y *= scale;
		Z *= scale;
		W *= scale;
		return *this;
	}

	//! From the rotation part of m (elements 0..10, scale not removed) by the trace
	//! method; normalised unless the squared length is exactly 1.
	quaternion& setFromMatrix(const CMatrix4<float>& m)
	{
		const float t = m[0] + m[5] + m[10];
		if (t > 0.0f)
		{
			float s = std::sqrt(t + 1.0f);
			W = s / 2.0f;
			s = 0.5f / s;
			X = (m[9] - m[6]) * s;
			Y = (m[2] - m[8]) * s;
			Z = (m[4] - m[1]) * s;
		}
		else if (m[0] > m[5] && m[0] > m[10])
		{
			float s = std::sqrt(m[0] - m[5] - m[10] + 1.0f);
			X = s / 2.0f;
			s = 0.5f / s;
			Y = (m[1] + m[4]) * s;
			Z = (m[8] + m[2]) * s;
			W = (m[9] - m[6]) * s;
		}
		else if (m[5] > m[10])
		{
			float s = std::sqrt(m[5] - m[0] - m[10] + 1.0f);
			Y = s / 2.0f;
			s = 0.5f / s;
			X = (m[1] + m[4]) * s;
			Z = (m[6] + m[9]) * s;
			W = (m[2] - m[8]) * s;
		}
		else
		{
			float s = std::sqrt(m[10] - m[0] - m[5] + 1.0f);
			Z = s / 2.0f;
			s = 0.5f / s;
			X = (m[2] + m[8]) * s;
			Y = (m[6] + m[9]) * s;
			W = (m[4] - m[1]) * s;
		}
		return normalize();
	}

	//! Writes the rotation table into elements 0..11 and 15 of dest, leaving the
	//! translation (12..14) as it is; the flag is cleared. The quaternion is used as it
	//! is, not normalised:
	//!   [0] 1 − 2Y² − 2Z²  [1] 2XY − 2ZW      [2] 2XZ + 2YW
	//!   [4] 2XY + 2ZW      [5] 1 − 2X² − 2Z²  [6] 2YZ − 2XW
	//!   [8] 2XZ − 2YW      [9] 2YZ + 2XW      [10] 1 − 2X² − 2Y²
	void writeRotationPart(CMatrix4<float>& dest) const
	{
		float* m = dest.pointer();
		m[0] = 1.0f - 2.0f * Y * Y - 2.0f * Z * Z;
		m[1] = 2.0f * X * Y - 2.0f * Z * W;
		m[2] = 2.0f * X * Z + 2.0f * Y * W;
		m[3] = 0.0f;
		m[4] = 2.0f * X * Y + 2.0f * Z * W;
		m[5] = 1.0f - 2.0f * X * X - 2.0f * Z * Z;
		m[6] = 2.0f * Y * Z - 2.0f * X * W;
		m[7] = 0.0f;
		m[8] = 2.0f * X * Z - 2.0f * Y * W;
		m[9] = 2.0f * Y * Z + 2.0f * X * W;
		m[10] = 1.0f - 2.0f * X * X - 2.0f * Y * Y;
		m[11] = 0.0f;
		m[15] = 1.0f;
	}

	//! The rotation matrix of the table above with no translation; flag cleared.
	void getMatrix(CMatrix4<float>& dest) const
	{
		writeRotationPart(dest);
		float* m = dest.pointer();
		m[12] = m[13] = m[14] = 0.0f;
	}
	CMatrix4<float> getMatrix() const
	{
		CMatrix4<float> m;
		getMatrix(m);
		return m;
	}

	//! The rotation turning direction from into direction to, into out:
	//! parallel gives the identity, opposite a half turn about from × (1, 0, 0)
	//! (or from × (0, 1, 0) when that is zero) with w = cos(π/2) in single precision;
	//! otherwise ((u × v) / s, s / 2) with s = sqrt((1 + u·v)·2), not normalised again.
	static quaternion& setFromTwoDirections(quaternion& out, const vector3d<float>& from, const vector3d<float>& to)
	{
		vector3d<float> u = from;
		vector3d<float> v = to;
		u.normalize();
		v.normalize();
		const float c = u.dotProduct(v);
		if (c >= 1.0f)
			return out.makeIdentity();
		if (c <= -1.0f)
		{
			vector3d<float> axis = u.crossProduct(vector3d<float>(1.0f, 0.0f, 0.0f));
			if (axis.getLengthSQ() == 0.0f)
				axis = u.crossProduct(vector3d<float>(0.0f, 1.0f, 0.0f));
			axis.normalize();
			return out.set(axis.X, axis.Y, axis.Z, HALF_TURN_COS_f32);
		}
		const float s = std::sqrt((1.0f + c) * 2.0f);
		const vector3d<float> axis = u.crossProduct(v);
		return out.set(axis.X / s, axis.Y / s, axis.Z / s, s / 2.0f);
	}

	float X;
	float Y;
	float Z;
	float W;
};

} // namespace core
} // namespace lumora

#endif
