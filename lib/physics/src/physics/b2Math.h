#ifndef PHYSICS_B2MATH_H
#define PHYSICS_B2MATH_H

//! The layer's vector, matrix and transform records with their free functions, in the shape the
//! game's physics code is written against: column-major 2x2 matrices, transforms as a position and a
//! rotation matrix, `b2Mul` for "apply" and `b2MulT` for "apply the inverse".

#include <cmath>

#include "physics/b2Settings.h"

namespace physics
{

//! True for a finite float (neither NaN nor infinite).
inline bool b2IsValid(float32 x)
{
	return std::isfinite(x);
}

struct b2Vec2
{
	b2Vec2() = default;
	b2Vec2(float32 xIn, float32 yIn) : x(xIn), y(yIn) {}

	void SetZero() { x = 0.0f; y = 0.0f; }
	void Set(float32 xIn, float32 yIn) { x = xIn; y = yIn; }

	b2Vec2 operator-() const { return b2Vec2(-x, -y); }
	//! Component 0 is x, 1 is y.
	float32 operator()(int32 i) const { return i == 0 ? x : y; }

	void operator+=(const b2Vec2& v) { x += v.x; y += v.y; }
	void operator-=(const b2Vec2& v) { x -= v.x; y -= v.y; }
	void operator*=(float32 a) { x *= a; y *= a; }

	float32 Length() const { return std::sqrt(x * x + y * y); }
	float32 LengthSquared() const { return x * x + y * y; }

	//! Scales to unit length and answers the former length; a vector shorter than epsilon stays as
	//! it is and answers 0.
	float32 Normalize()
	{
		const float32 length = Length();
		if (length < FLT_EPSILON)
			return 0.0f;
		const float32 inv = 1.0f / length;
		x *= inv;
		y *= inv;
		return length;
	}

	bool IsValid() const { return b2IsValid(x) && b2IsValid(y); }

	float32 x = 0.0f;
	float32 y = 0.0f;
};

//! A 2x2 matrix stored by columns; a rotation by angle a has col1 (cos a, sin a), col2 (-sin a, cos a).
struct b2Mat22
{
	b2Mat22() : col1(1.0f, 0.0f), col2(0.0f, 1.0f) {}
	b2Mat22(const b2Vec2& c1, const b2Vec2& c2) : col1(c1), col2(c2) {}
	b2Mat22(float32 a11, float32 a12, float32 a21, float32 a22) : col1(a11, a21), col2(a12, a22) {}
	//! The rotation by an angle in radians.
	explicit b2Mat22(float32 angle) { Set(angle); }

	void Set(const b2Vec2& c1, const b2Vec2& c2) { col1 = c1; col2 = c2; }
	void Set(float32 angle)
	{
		const float32 c = std::cos(angle);
		const float32 s = std::sin(angle);
		col1.Set(c, s);
		col2.Set(-s, c);
	}
	void SetIdentity() { col1.Set(1.0f, 0.0f); col2.Set(0.0f, 1.0f); }
	void SetZero() { col1.SetZero(); col2.SetZero(); }

	//! The angle of a rotation matrix, in (-pi, pi].
	float32 GetAngle() const { return std::atan2(col1.y, col1.x); }

	//! The inverse; a singular matrix gives the zero matrix.
	b2Mat22 Invert() const
	{
		const float32 a = col1.x, b = col2.x, c = col1.y, d = col2.y;
		float32 det = a * d - b * c;
		if (det != 0.0f)
			det = 1.0f / det;
		return b2Mat22(b2Vec2(det * d, -det * c), b2Vec2(-det * b, det * a));
	}

	//! Solves A x = b; a singular matrix gives x = 0.
	b2Vec2 Solve(const b2Vec2& b) const
	{
		const float32 a11 = col1.x, a12 = col2.x, a21 = col1.y, a22 = col2.y;
		float32 det = a11 * a22 - a12 * a21;
		if (det != 0.0f)
			det = 1.0f / det;
		return b2Vec2(det * (a22 * b.x - a12 * b.y), det * (a11 * b.y - a21 * b.x));
	}

	b2Vec2 col1;
	b2Vec2 col2;
};

//! A rigid transform: rotation R, then translation by position.
struct b2XForm
{
	b2XForm() = default;
	b2XForm(const b2Vec2& p, const b2Mat22& r) : position(p), R(r) {}

	void SetIdentity() { position.SetZero(); R.SetIdentity(); }

	b2Vec2 position;
	b2Mat22 R;
};

inline b2Vec2 operator+(const b2Vec2& a, const b2Vec2& b) { return b2Vec2(a.x + b.x, a.y + b.y); }
inline b2Vec2 operator-(const b2Vec2& a, const b2Vec2& b) { return b2Vec2(a.x - b.x, a.y - b.y); }
inline b2Vec2 operator*(float32 s, const b2Vec2& a) { return b2Vec2(s * a.x, s * a.y); }
inline bool operator==(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }
inline b2Mat22 operator+(const b2Mat22& A, const b2Mat22& B) { return b2Mat22(A.col1 + B.col1, A.col2 + B.col2); }

inline float32 b2Dot(const b2Vec2& a, const b2Vec2& b) { return a.x * b.x + a.y * b.y; }
inline float32 b2Cross(const b2Vec2& a, const b2Vec2& b) { return a.x * b.y - a.y * b.x; }
//! The vector crossed with a scalar out of the plane: (s a.y, -s a.x).
inline b2Vec2 b2Cross(const b2Vec2& a, float32 s) { return b2Vec2(s * a.y, -s * a.x); }
//! A scalar out of the plane crossed with the vector: (-s a.y, s a.x).
inline b2Vec2 b2Cross(float32 s, const b2Vec2& a) { return b2Vec2(-s * a.y, s * a.x); }

inline b2Vec2 b2Mul(const b2Mat22& A, const b2Vec2& v)
{
	return b2Vec2(A.col1.x * v.x + A.col2.x * v.y, A.col1.y * v.x + A.col2.y * v.y);
}
inline b2Vec2 b2MulT(const b2Mat22& A, const b2Vec2& v) { return b2Vec2(b2Dot(v, A.col1), b2Dot(v, A.col2)); }
inline b2Mat22 b2Mul(const b2Mat22& A, const b2Mat22& B) { return b2Mat22(b2Mul(A, B.col1), b2Mul(A, B.col2)); }
inline b2Mat22 b2MulT(const b2Mat22& A, const b2Mat22& B)
{
	return b2Mat22(b2Vec2(b2Dot(A.col1, B.col1), b2Dot(A.col2, B.col1)),
	               b2Vec2(b2Dot(A.col1, B.col2), b2Dot(A.col2, B.col2)));
}
inline b2Vec2 b2Mul(const b2XForm& T, const b2Vec2& v) { return T.position + b2Mul(T.R, v); }
inline b2Vec2 b2MulT(const b2XForm& T, const b2Vec2& v) { return b2MulT(T.R, v - T.position); }

inline float32 b2Distance(const b2Vec2& a, const b2Vec2& b) { return (a - b).Length(); }
inline float32 b2DistanceSquared(const b2Vec2& a, const b2Vec2& b) { return (a - b).LengthSquared(); }

template <typename T>
inline T b2Abs(T a) { return a > T(0) ? a : -a; }
inline b2Vec2 b2Abs(const b2Vec2& a) { return b2Vec2(b2Abs(a.x), b2Abs(a.y)); }
inline b2Mat22 b2Abs(const b2Mat22& A) { return b2Mat22(b2Abs(A.col1), b2Abs(A.col2)); }

template <typename T>
inline T b2Min(T a, T b) { return a < b ? a : b; }
inline b2Vec2 b2Min(const b2Vec2& a, const b2Vec2& b) { return b2Vec2(b2Min(a.x, b.x), b2Min(a.y, b.y)); }
template <typename T>
inline T b2Max(T a, T b) { return a > b ? a : b; }
inline b2Vec2 b2Max(const b2Vec2& a, const b2Vec2& b) { return b2Vec2(b2Max(a.x, b.x), b2Max(a.y, b.y)); }
template <typename T>
inline T b2Clamp(T a, T low, T high) { return b2Max(low, b2Min(a, high)); }
inline b2Vec2 b2Clamp(const b2Vec2& a, const b2Vec2& low, const b2Vec2& high) { return b2Max(low, b2Min(a, high)); }

template <typename T>
inline void b2Swap(T& a, T& b)
{
	T tmp = a;
	a = b;
	b = tmp;
}

} // namespace physics

#endif
