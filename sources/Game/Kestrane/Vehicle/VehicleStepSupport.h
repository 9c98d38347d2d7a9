#ifndef GAME_KESTRANE_VEHICLE_VEHICLESTEPSUPPORT_H
#define GAME_KESTRANE_VEHICLE_VEHICLESTEPSUPPORT_H

#include <cstdint>

#include <physics/b2Math.h>

class LevelObject;
class PhysicAttributes;
namespace physics
{
class b2Body;
}
namespace lumora
{
namespace scene
{
class ISceneNode;
}
} // namespace lumora

//! What the kinds' driving steps and model set-ups share: who drives, body point velocities, the
//! per-body records' ground and water, effect timelines and the pooled effect instances.
namespace vehiclestep
{
enum E_DRIVER
{
	ED_NONE,
	ED_COMPUTER,
	ED_PLAYER
};

//! None, the player's character, or any other character.
E_DRIVER driverKind(const LevelObject* driver);
//! The velocity of the body at a world point (physics units).
physics::b2Vec2 pointVelocity(const physics::b2Body& body, const physics::b2Vec2& p);
//! The unit vector; (0, 0) for a zero one.
physics::b2Vec2 unit(const physics::b2Vec2& v);
//! The record's ground normal; straight up without the record.
const float* recordNormal(const PhysicAttributes* attributes, int index);
bool recordOnGroup(const PhysicAttributes* attributes, int index, int group);
//! The water surface where the object really is over water: its record on the water group, or a
//! water level the physics update gave it. A level of 0 means none, and waves over a street at
//! height 0 are not water.
bool waterHeightAt(const PhysicAttributes* attributes, int index, int waterGroup, const float point[3], float& height);
//! Every timeline of the node to its clip's start (or middle), at the rate.
void setTimeline(lumora::scene::ISceneNode* node, bool middle, float rate);

//! The node of that unique id under start, else the first of that name (start included).
lumora::scene::ISceneNode* findModelNode(lumora::scene::ISceneNode* start, const char* name);
void setLayerBelow(lumora::scene::ISceneNode* node, std::int32_t layer);
//! The words the pool gave the instance of that node; 0 when the pool does not know it.
int wordsOf(int modelIndex, const lumora::scene::ISceneNode* node);
//! An effect instance of the model, hidden (its clip played once when asked); none for -1 or a
//! model that cannot be built.
lumora::scene::ISceneNode* takeEffect(int model, bool playOnce);
//! The instance back to its pool; the pointer becomes none.
void giveBack(int model, lumora::scene::ISceneNode*& node);
//! One tyre loop of the player's vehicle: started when wanted, faded out once (over 500 ms) when
//! no longer wanted or a landing is due; `stopping` keeps the fade from repeating.
void updateTyreLoop(int soundId, bool wanted, bool landingDue, std::uint8_t& stopping);
} // namespace vehiclestep

#endif
