#ifndef GAME_WORLD_PHYSICSBODYDATA_H
#define GAME_WORLD_PHYSICSBODYDATA_H

#include <cstddef>
#include <cstdint>

class LevelObject;

//! The user data the game hangs on a Box2D body: who owns it and the heights the flat world
//! cannot hold. Made through `MemAlloc`-backed `new`, or in the level arena's body pool, and
//! released with a plain delete.
struct PhysicsBodyData
{
	//! From the heap, as the global `new`.
	static void* operator new(std::size_t bytes);
	//! Frees a record unless it lies in the level arena's body pool (the arena empties that whole).
	//! While the world keeps spares, a freed record becomes one and `new` takes spares first.
	static void operator delete(void* record) noexcept;

	//! Spare records for the bodies made and destroyed in play (the walls round moving objects),
	//! taken when the world starts: up to count in all. A `new` past them takes the heap and the
	//! first such says so in the log.
	static void reserveSpares(int count);
	//! Frees the spares; records freed later go back to the heap.
	static void releaseSpares();
	static int spareCount();

	PhysicsBodyData(LevelObject* owner, float bottom, float top, float height0, float height1, std::uint8_t flag,
		std::int32_t segment, float height2, float height3)
		: owner(owner), bottom(bottom), top(top), height0(height0), height1(height1), flag(flag), segment(segment),
		  height2(height2), height3(height3)
	{
	}

	LevelObject* owner;   //!< none for level geometry and wall bodies
	float bottom;         //!< -999999: reaches down without limit
	float top;            //!< 999999: reaches up without limit
	float height0;        //!< heights of polygon corners 0 and 1 (sloped tops)
	float height1;
	std::uint8_t flag;
	std::int32_t segment; //!< batch-mesh segment, -1 none
	float height2;        //!< heights of polygon corners 2 and 3
	float height3;

	//! The corners' heights differ: the top is the plane through them.
	bool hasSlopedTop() const { return height0 != height1 || height0 != height2 || height0 != height3; }
};

#endif
