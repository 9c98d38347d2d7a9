#ifndef GAME_WORLD_BODYRECORD_H
#define GAME_WORLD_BODYRECORD_H

#include <cstdint>

namespace physics
{
class b2Body;
}

//! Sentinels of the physics layer.
namespace physics_sentinel
{
inline constexpr std::uint16_t kNoTriangle = 24573; //!< 8191 x 3
inline constexpr std::uint16_t kNone = 0xFFFF;      //!< no route edge, group or list entry
inline constexpr float kNoFloor = -999999.0f;
inline constexpr float kNoCeiling = 999999.0f;      //!< also: position not set, point not on the mesh
} // namespace physics_sentinel

//! One physical point of an object: its navigation triangle, its heights and its wall bodies.
struct BodyRecord
{
	static constexpr int kWallSlots = 12;

	std::int16_t navGroup;
	std::uint16_t navTriangle;  //!< first corner's position in the group's index array
	float corners[9];
	float normal[3];
	std::uint8_t triangleChanged;
	float position[3];          //!< z 999999: not set yet
	float target[3];
	std::uint16_t routeEdge;
	std::uint16_t routeTriangle;
	std::uint16_t routeGroup;
	std::uint16_t lane;
	std::uint8_t atJunction;
	physics::b2Body* walls[kWallSlots];
	std::uint8_t wallsActive;
	std::uint8_t wallsWereActive;
	float floor;
	float ceiling;
	float ceilingNormal[3];
	float support[9];           //!< x and y in Box2D units, z in game units; first corner 0 = none
	std::uint8_t supportIsSlab;
	float minHeight;
	std::uint8_t wallOverflowLogged; //!< a thirteenth wall was refused once already
};

#endif
