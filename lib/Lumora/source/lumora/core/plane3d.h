#ifndef LUMORA_CORE_PLANE3D_H
#define LUMORA_CORE_PLANE3D_H

#include "lumora/core/vector3d.h"

namespace lumora
{
namespace core
{

//! A plane: normal X, Y, Z, then D. A point p lies at the signed distance Normal·p + D,
//! positive on the side the normal points to.
template <class T>
class plane3d
{
public:
	constexpr plane3d() : Normal(0, 1, 0), D(0) {}
	constexpr plane3d(const vector3d<T>& normal, T d) : Normal(normal), D(d) {}
	constexpr plane3d(T nx, T ny, T nz, T d) : Normal(nx, ny, nz), D(d) {}

	constexpr bool operator==(const plane3d& o) const { return Normal == o.Normal && D == o.D; }
	constexpr bool operator!=(const plane3d& o) const { return !(*this == o); }

	//! The plane through point with the given normal (used as given, not normalised).
	void setPlane(const vector3d<T>& point, const vector3d<T>& normal)
	{
		Normal = normal;
		D = -point.dotProduct(normal);
	}
	void setPlane(const vector3d<T>& normal, T d)
	{
		Normal = normal;
		D = d;
	}

	//! Normal·p + D.
	constexpr T getDistanceTo(const vector3d<T>& p) const { return p.dotProduct(Normal) + D; }

	//! The point of the plane nearest the origin (for a unit normal).
	constexpr vector3d<T> getMemberPoint() const { return Normal * -D; }

	vector3d<T> Normal;
	T D;
};

typedef plane3d<float> plane3df;
typedef plane3d<int> plane3di;

} // namespace core
} // namespace lumora

#endif
