#ifndef GAME_VEHICLES_VEHICLESYNCSTAGES_H
#define GAME_VEHICLES_VEHICLESYNCSTAGES_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/vector3d.h"

class Vehicle;
struct WheelRecord;

//! What the kinds built on the car share of drawing a vehicle from its physics state, and of how
//! their wheels sit on the body.
namespace lumora
{
namespace scene
{
class ISceneNode;
}
} // namespace lumora

namespace vehiclekind
{
//! The drive state and steering of the frame cleared, and the body's velocity read into
//! `velocity` (the old one into `prevVelocity`); a velocity that is not finite is read as 0.
void readBodyVelocity(Vehicle& vehicle, const char* kindName);
//! The heading (the first `rotationDegrees` value, in [0, 360)) and the heading basis from the
//! body's angle; answers the angle.
float readHeading(Vehicle& vehicle);
//! The node placed at the world transform, whatever its parent (position and rotation).
void placeInWorld(lumora::scene::ISceneNode* node, const lumora::core::CMatrix4<float>& world);
//! The shadow node on the ground under the vehicle, tilted to the chassis record's normal.
void placeShadow(Vehicle& vehicle, float angle);
//! The body turned and moved to where the scene node stands and faces.
void placeBodyAtNode(Vehicle& vehicle);
//! A hit kicks the wheels up by how much it comes from their side; they leave the ground.
void kickWheels(Vehicle& vehicle, const lumora::core::vector3df& relativeVelocity, float impactKmh);
//! The player's landing thump once a wheel touches after a jump, and the engine rpm from 2 km/h.
void landingSoundAndRpm(Vehicle& vehicle, unsigned speedKmh);
//! The start of a four-wheel chassis frame: the wheel centroid turned into the world, the wheels'
//! contact points into `points`, and the chassis height over their mean answered. Where that is
//! not finite the node keeps its height, with the warning (a format taking the vehicle's name)
//! once a run through `logged`: a broken height would repeat every sub-step.
float fourContactHeight(Vehicle& vehicle, const WheelRecord (&wheels)[4], lumora::core::vector3df (&points)[4],
						bool& logged, const char* warning);
} // namespace vehiclekind

#endif
