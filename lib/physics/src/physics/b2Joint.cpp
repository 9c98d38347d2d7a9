/*
 * Answers anchor and reaction queries from the library's joint.
 */
#include "physics/b2Joint.h"

#include "physics/native/CWorldCore.h"

namespace physics
{

b2Vec2 b2Joint::GetAnchor1() const
{
	return FromNative(CWorldCore::native(this)->GetAnchorA());
}

b2Vec2 b2Joint::GetAnchor2() const
{
	return FromNative(CWorldCore::native(this)->GetAnchorB());
}

b2Vec2 b2Joint::GetReactionForce() const
{
	// The library stores impulses, so the inverse time step turns them into force: impulse 2 at 60
	// steps per second gives 120.
	return FromNative(CWorldCore::native(this)->GetReactionForce(m_core->invDt()));
}

float32 b2Joint::GetReactionTorque() const
{
	return CWorldCore::native(this)->GetReactionTorque(m_core->invDt());
}

} // namespace physics
