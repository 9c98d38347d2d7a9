#ifndef GAME_WORLD_PHYSICSUPDATE_H
#define GAME_WORLD_PHYSICSUPDATE_H

#include <cstdint>
#include <vector>

class IKnockOffMesh;
class LevelObject;

namespace physics
{
class b2Shape;
}

//! The physics work of the frame once the world steps are done: the knocked-loose props fly and
//! come back, and the contact pairs become the floors, ceilings, supports and water levels the
//! objects read in the next frame.
namespace PhysicsUpdate
{
//! One frame (ms) of knock-off slot 0..4: the flight starts, moves the prop or puts it back.
void syncBatchedBody(int slot, std::uint32_t elapsedMs);
//! The contact pairs, the frame's vehicles (their wheels, refilters and collision meshes) and the
//! player on a parked vehicle's roof.
void updateAll();
//! The same over a vehicle list of the caller's.
void updateAll(const std::vector<LevelObject*>& vehicles);

//! A shape is being destroyed: every knock-off slot naming it, as hitter or prop, is freed; a
//! prop in flight is put back first.
void forgetShape(physics::b2Shape* shape);
//! Knock-off slots in use.
int knockOffSlotsInUse();

//! The batch mesh the props fly in; null puts back the level's.
void setKnockOffMesh(IKnockOffMesh* mesh);
IKnockOffMesh& knockOffMesh();
} // namespace PhysicsUpdate

#endif
