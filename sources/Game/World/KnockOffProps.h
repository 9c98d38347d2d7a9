#ifndef GAME_WORLD_KNOCKOFFPROPS_H
#define GAME_WORLD_KNOCKOFFPROPS_H

#include <cstdint>

class IKnockOffMesh;

namespace physics
{
class b2Shape;
class b2World;
} // namespace physics

//! The flights of batched props a hard hit knocked loose. The five slots are the physics layer's
//! (the contact listener takes them); this keeps beside them the box a flight gives back exactly.
class KnockOffProps
{
public:
	//! Vertices a slot can save; a prop with more is never knocked loose.
	static constexpr std::uint32_t kMaxVertices = 200; // SKnockOffSlot::kMaxVertices

	//! One frame of the slot's flight (dt in ms): starts it, moves the prop or puts it back.
	static void sync(int slot, std::uint32_t dt, IKnockOffMesh& mesh, physics::b2World* world);
	//! Frees every slot that names the shape as hitter or prop; a prop in flight is put back first.
	static void forgetShape(physics::b2Shape* shape, IKnockOffMesh* mesh);
	//! Slots taken (their segment is not -1).
	static int slotsInUse();

private:
	static void freeSlot(int slot);
	static bool startFlight(int slot, IKnockOffMesh& mesh, physics::b2World* world);
	static void moveProp(int slot, std::uint32_t dt, IKnockOffMesh& mesh);
	static void endFlight(int slot, IKnockOffMesh& mesh, physics::b2World* world);
	static void restoreGeometry(int slot, IKnockOffMesh& mesh);
};

#endif
