#ifndef GAME_WORLD_PHYSICSUPDATE_H
#define GAME_WORLD_PHYSICSUPDATE_H

//! Stand-in for the per-frame physics update: the knocked-loose props and the moving bodies.
namespace PhysicsUpdate
{
//! Moves the knocked-loose props by the frame time; nothing yet.
void syncBatchedBody(int elapsedMs);
//! Updates every moving body against its contact pairs; nothing yet.
void updateAll();
} // namespace PhysicsUpdate

#endif
