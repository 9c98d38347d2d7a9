#ifndef GAME_VEHICLES_VEHICLEDRIVINGSTAGES_H
#define GAME_VEHICLES_VEHICLEDRIVINGSTAGES_H

#include <physics/b2Math.h>

class PhysicAttributes;
class Vehicle;
struct WheelRecord;

//! The stages of the car's driving step that the kinds built on it run alike; each reads and
//! writes the vehicle's own fields, once per physics sub-step.
namespace vehiclekind
{
//! Moving and untwisted, or settling: the contact points follow the chassis's attach points.
void refreshContactPoints(Vehicle& vehicle, float dt);
//! The speed limit the health allows: the top speed, lowered for a badly damaged vehicle.
float healthSpeedLimit(const Vehicle& vehicle);
//! The limit raised or lowered for a vehicle told to catch up with the player's: by its lead
//! over that range, times the gain, and lowered while it steers.
float catchUpLimit(const Vehicle& vehicle, float limit, float range, float gain);
//! Squeezed under a ceiling: pushed out or stopped; else the drive force (when `driveOn`) and the
//! drag at the rear under the cruise cap, and the grip impulses at the axles.
void applyDrive(Vehicle& vehicle, PhysicAttributes* attributes, const physics::b2Vec2& force, bool driveOn,
				const physics::b2Vec2& drag, const physics::b2Vec2& rear, const physics::b2Vec2& front,
				const physics::b2Vec2& rearImpulse, const physics::b2Vec2& frontImpulse);
//! A hit vehicle coasts to rest and then takes its event 0.
void coastToRest(Vehicle& vehicle, float dt);
//! Grounded wheels on a wall slide along it.
void slideAlongWalls(Vehicle& vehicle, const PhysicAttributes* attributes, int wallGroup);
//! The front steering angle: the player's follows a curve and fades with speed.
float steeringAngle(const Vehicle& vehicle, bool player);
//! Gravity, the chassis's change of velocity and the water on one wheel's vertical speed. The
//! water drags a wheel down by its depth; a buoyant one it lifts, so that it floats `waterFactor`
//! under the surface.
void addWheelVerticalSpeed(Vehicle& vehicle, int wheel, const PhysicAttributes* attributes, int waterGroup,
						   float dt, bool buoyant = false);
//! Wheels of a vehicle resting on a diagonal or lifted on one side stop moving up and down.
void correctTwist(WheelRecord* wheels);
//! A standing or twisted vehicle's compressions (fl, fr, bl, br) mean it rests askew.
bool isTwisted(float fl, float fr, float bl, float br);
//! The chassis's ground height into `groundHeight`; answers the box height the wheels use.
float chassisGround(Vehicle& vehicle, PhysicAttributes* attributes);
//! One wheel's ground height (kept in its record): followed on its triangle while grounded, else
//! searched from the chassis's; its own height where none is known.
float wheelGround(WheelRecord& wheel, PhysicAttributes* attributes, int index, float boxHeight);
//! Without any input the spin dies out.
void settleSpin(Vehicle& vehicle, float dt);
//! A jump noted while airborne; on touching down after one, the player's pending stat is flushed.
void noteJump(Vehicle& vehicle, bool airborne, bool player);
//! The way out for a body squeezed under a ceiling: along its chassis record's ground normal or
//! away from its ceiling, whichever stands lower, flat and unit; 0 without a record.
physics::b2Vec2 squeezeOut(const PhysicAttributes* attributes);
} // namespace vehiclekind

#endif
