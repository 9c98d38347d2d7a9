#ifndef LUMORA_CORE_AABBOX3D_H
#define LUMORA_CORE_AABBOX3D_H

#include "lumora/core/vector3d.h"

namespace lumora
{
namespace core
{

//! An axis-aligned box: minimum corner, then maximum corner.
//! Adding a point or a box widens each axis just enough to contain it.
template <class T>
class aabbox3d
{
public:
	//! The engine's default box (−1, −1, −1)–(1, 1, 1).
	constexpr aabbox3d() : MinEdge(-1, -1, -1), MaxEdge(1, 1, 1) {}
	constexpr aabbox3d(const vector3d<T>& min, const vector3d<T>& max) : MinEdge(min), MaxEdge(max) {}
	//! A box of one point.
	explicit constexpr aabbox3d(const vector3d<T>& point) : MinEdge(point), MaxEdge(point) {}
	constexpr aabbox3d(T minx, T miny, T minz, T maxx, T maxy, T maxz)
		: MinEdge(minx, miny, minz), MaxEdge(maxx, maxy, maxz)
	{
	}

	constexpr bool operator==(const aabbox3d& o) const { return MinEdge == o.MinEdge && MaxEdge == o.MaxEdge; }
	constexpr bool operator!=(const aabbox3d& o) const { return !(*this == o); }

	//! Collapses the box onto one point.
	void reset(const vector3d<T>& point) { MinEdge = MaxEdge = point; }
	void reset(T x, T y, T z) { reset(vector3d<T>(x, y, z)); }
	void reset(const aabbox3d& box) { *this = box; }

	void addInternalPoint(T x, T y, T z)
	{
		if (x > MaxEdge.X) MaxEdge.X = x;
		if (y > MaxEdge.Y) MaxEdge.Y = y;
		if (z > MaxEdge.Z) MaxEdge.Z = z;
		if (x < MinEdge.X) MinEdge.X = x;
		if (y < MinEdge.Y) MinEdge.Y = y;
		if (z < MinEdge.Z) MinEdge.Z = z;
	}
	void addInternalPoint(const vector3d<T>& p) { addInternalPoint(p.X, p.Y, p.Z); }

	//! Widens this box to contain both corners of b.
	void addInternalBox(const aabbox3d& b)
	{
		addInternalPoint(b.MaxEdge);
		addInternalPoint(b.MinEdge);
	}

	constexpr vector3d<T> getCenter() const { return (MinEdge + MaxEdge) / (T)2; }
	//! Full size along each axis.
	constexpr vector3d<T> getExtent() const { return MaxEdge - MinEdge; }

	//! True when min and max coincide on every axis.
	bool isEmpty() const { return MinEdge.equals(MaxEdge); }

	//! Inside or on the surface.
	constexpr bool isPointInside(const vector3d<T>& p) const
	{
		return p.X >= MinEdge.X && p.X <= MaxEdge.X && p.Y >= MinEdge.Y && p.Y <= MaxEdge.Y && p.Z >= MinEdge.Z &&
		       p.Z <= MaxEdge.Z;
	}

	//! Strictly inside, the surface excluded.
	constexpr bool isPointTotalInside(const vector3d<T>& p) const
	{
		return p.X > MinEdge.X && p.X < MaxEdge.X && p.Y > MinEdge.Y && p.Y < MaxEdge.Y && p.Z > MinEdge.Z &&
		       p.Z < MaxEdge.Z;
	}

	//! True when the boxes share a point; touching faces count.
	constexpr bool intersectsWithBox(const aabbox3d& o) const
	{
		return MinEdge.X <= o.MaxEdge.X && MinEdge.Y <= o.MaxEdge.Y && MinEdge.Z <= o.MaxEdge.Z &&
		       MaxEdge.X >= o.MinEdge.X && MaxEdge.Y >= o.MinEdge.Y && MaxEdge.Z >= o.MinEdge.Z;
	}

	//! True when o lies wholly inside this box.
	constexpr bool isFullInside(const aabbox3d& o) const
	{
		return MinEdge.X <= o.MinEdge.X && MinEdge.Y <= o.MinEdge.Y && MinEdge.Z <= o.MinEdge.Z &&
		       MaxEdge.X >= o.MaxEdge.X && MaxEdge.Y >= o.MaxEdge.Y && MaxEdge.Z >= o.MaxEdge.Z;
	}

	//! The eight corners; corner i takes the max edge on x when bit 2 is set, on y for
	//! bit 1 and on z for bit 0 (corner 0 is the minimum, corner 7 the maximum).
	void getEdges(vector3d<T>* corners) const
	{
		for (int i = 0; i < 8; ++i)
		{
			corners[i].set((i & 4) ? MaxEdge.X : MinEdge.X, (i & 2) ? MaxEdge.Y : MinEdge.Y,
			               (i & 1) ? MaxEdge.Z : MinEdge.Z);
		}
	}

	//! Swaps min and max components that are out of order.
	void repair()
	{
		T t;
		if (MinEdge.X > MaxEdge.X) { t = MinEdge.X; MinEdge.X = MaxEdge.X; MaxEdge.X = t; }
		if (MinEdge.Y > MaxEdge.Y) { t = MinEdge.Y; MinEdge.Y = MaxEdge.Y; MaxEdge.Y = t; }
		if (MinEdge.Z > MaxEdge.Z) { t = MinEdge.Z; MinEdge.Z = MaxEdge.Z; MaxEdge.Z = t; }
	}

	vector3d<T> MinEdge;
	vector3d<T> MaxEdge;
};

typedef aabbox3d<float> aabbox3df;
typedef aabbox3d<int> aabbox3di;

} // namespace core
} // namespace lumora

#endif
