#ifndef GAME_VEHICLES_VEHICLEKINDSUPPORT_H
#define GAME_VEHICLES_VEHICLEKINDSUPPORT_H

#include <cstdint>
#include <span>

#include <physics/b2Math.h>

#include "lumora/core/vector3d.h"

class LevelObject;
class PhysicAttributes;
struct WheelRecord;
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

//! What the vehicle kinds share of the car's model set-up and driving step: finding their nodes,
//! the pooled effects they hang on them, who drives, the body and record reads of the driving
//! step, effect timelines and the tyre loops.
namespace vehiclekind
{
enum E_DRIVER
{
	ED_NONE,
	ED_COMPUTER,
	ED_PLAYER
};

//! None, the player's character, or a character of the computer.
E_DRIVER driverKind(const LevelObject* driver);

//! The node of that unique id under start, else the first of that name (start included).
lumora::scene::ISceneNode* findNode(lumora::scene::ISceneNode* start, const char* name);
//! The layer on the node and everything under it.
void setLayerBelow(lumora::scene::ISceneNode* node, std::int32_t layer);
//! The words the pool gave the instance of that node; 0 when the pool does not know it.
int wordsOf(int modelIndex, const lumora::scene::ISceneNode* node);
//! An effect instance of the model, hidden (its clip played once when asked); none for -1 or a
//! model that cannot be built.
lumora::scene::ISceneNode* takeEffect(int model, bool playOnce);
//! The instance off its parent and back to its pool; the pointer cleared.
void giveBack(int model, lumora::scene::ISceneNode*& node);
//! A fresh hidden smoke instance of the model (played once) under each wheel node, `wheelOffset` / 2
//! below it; nothing for a model of -1.
void attachWheelSmoke(int model, std::span<WheelRecord> wheels, std::int32_t wheelOffset);
//! Each wheel's smoke back to its pool, its effect off.
void releaseWheelSmoke(int model, std::span<WheelRecord> wheels);

//! The mid point of two wheels' contact points, in physics units.
physics::b2Vec2 axlePoint(const WheelRecord& a, const WheelRecord& b);
//! The body's velocity at a world point.
physics::b2Vec2 pointVelocity(const physics::b2Body& body, const physics::b2Vec2& p);
//! The unit vector, or 0 for a zero one.
physics::b2Vec2 unit(const physics::b2Vec2& v);
//! The vector made unit in place, or false for one too short to have a direction.
bool unit(lumora::core::vector3df& v);
//! The arc cosine of a cosine clamped to [-1, 1].
float clampedAcos(float c);
//! The record's ground normal; straight up without the record.
const float* recordNormal(const PhysicAttributes* attributes, int index);
bool recordOnGroup(const PhysicAttributes* attributes, int index, int group);
//! The water surface where the object really is over water: its record on the water group, or a
//! water level the physics update gave it. A level of 0 means none, and waves over a street at
//! height 0 are not water.
bool waterHeightAt(const PhysicAttributes* attributes, int index, int waterGroup, const float point[3], float& height);
//! Every timeline of the node to its clip's start (or middle), at the rate.
void setTimeline(lumora::scene::ISceneNode* node, bool middle, float rate);
//! One tyre loop of the player's vehicle: started when wanted, faded out once (over 500 ms) when
//! no longer wanted or a landing is due; `stopping` keeps the fade from repeating.
void updateTyreLoop(int soundId, bool wanted, bool landingDue, std::uint8_t& stopping);
} // namespace vehiclekind

#endif
