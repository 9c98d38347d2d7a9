/*
 * Splits a body's calls between two objects. Changes to shapes, mass or position go to `m_core`,
 * which also has the wrapper's own records to keep in step, while motion, forces and sleep go
 * straight to the library's body through `CWorldCore::native`. `ToNative` and `FromNative` convert
 * vectors between the two sides, and `ValidOrRefused` screens velocities, forces, torques and
 * impulses before the library sees them.
 */
#include "physics/b2Body.h"

#include "physics/native/CWorldCore.h"
#include "physics/native/ValueCheck.h"

namespace physics
{

b2Shape* b2Body::CreateShape(const b2ShapeDef* def)
{
	return m_core->createShape(this, def);
}

void b2Body::DestroyShape(b2Shape* shape)
{
	m_core->destroyShape(this, shape);
}

void b2Body::SetMass(const b2MassData* massData)
{
	m_core->setMass(this, massData, "b2Body::SetMass");
}

void b2Body::SetMassFromShapes()
{
	m_core->setMassFromShapes(this);
}

bool b2Body::SetXForm(const b2Vec2& position, float32 angle)
{
	return m_core->setXForm(this, position, angle);
}

b2XForm b2Body::GetXForm() const
{
	return FromNative(CWorldCore::native(this)->GetTransform());
}

b2Vec2 b2Body::GetPosition() const
{
	return FromNative(CWorldCore::native(this)->GetPosition());
}

float32 b2Body::GetAngle() const
{
	return CWorldCore::native(this)->GetAngle();
}

b2Vec2 b2Body::GetWorldCenter() const
{
	// Uses the centre kept in `m_massData`, a body-frame point: with the body at (10, 5) turned 90
	// degrees, centre (1, 0) gives (10, 6).
	return GetWorldPoint(m_massData.center);
}

void b2Body::SetLinearVelocity(const b2Vec2& v)
{
	if (ValidOrRefused(v.IsValid(), "b2Body::SetLinearVelocity"))
		CWorldCore::native(this)->SetLinearVelocity(ToNative(v));
}

b2Vec2 b2Body::GetLinearVelocity() const
{
	return FromNative(CWorldCore::native(this)->GetLinearVelocity());
}

void b2Body::SetAngularVelocity(float32 omega)
{
	if (ValidOrRefused(b2IsValid(omega), "b2Body::SetAngularVelocity"))
		CWorldCore::native(this)->SetAngularVelocity(omega);
}

float32 b2Body::GetAngularVelocity() const
{
	return CWorldCore::native(this)->GetAngularVelocity();
}

void b2Body::ApplyForce(const b2Vec2& force, const b2Vec2& point)
{
	// One non-finite component in either vector refuses the whole call. The final `true` lets the
	// library wake a sleeping body, which would otherwise ignore the force.
	if (ValidOrRefused(force.IsValid() && point.IsValid(), "b2Body::ApplyForce"))
		CWorldCore::native(this)->ApplyForce(ToNative(force), ToNative(point), true);
}

void b2Body::ApplyTorque(float32 torque)
{
	if (ValidOrRefused(b2IsValid(torque), "b2Body::ApplyTorque"))
		CWorldCore::native(this)->ApplyTorque(torque, true);
}

void b2Body::ApplyImpulse(const b2Vec2& impulse, const b2Vec2& point)
{
	if (ValidOrRefused(impulse.IsValid() && point.IsValid(), "b2Body::ApplyImpulse"))
		CWorldCore::native(this)->ApplyLinearImpulse(ToNative(impulse), ToNative(point), true);
}

b2Vec2 b2Body::GetWorldPoint(const b2Vec2& localPoint) const
{
	return FromNative(CWorldCore::native(this)->GetWorldPoint(ToNative(localPoint)));
}

b2Vec2 b2Body::GetWorldVector(const b2Vec2& localVector) const
{
	// Rotates without translating, unlike `GetWorldPoint`: at 90 degrees (1, 0) becomes (0, 1)
	// wherever the body stands.
	return FromNative(CWorldCore::native(this)->GetWorldVector(ToNative(localVector)));
}

b2Vec2 b2Body::GetLocalPoint(const b2Vec2& worldPoint) const
{
	return FromNative(CWorldCore::native(this)->GetLocalPoint(ToNative(worldPoint)));
}

b2Vec2 b2Body::GetLocalVector(const b2Vec2& worldVector) const
{
	return FromNative(CWorldCore::native(this)->GetLocalVector(ToNative(worldVector)));
}

b2Vec2 b2Body::GetLinearVelocityFromWorldPoint(const b2Vec2& worldPoint) const
{
	// Adds the spin about the centre of mass to the linear velocity: velocity (1, 0), spin 2 and a
	// point one unit right of the centre give (1, 2).
	return FromNative(CWorldCore::native(this)->GetLinearVelocityFromWorldPoint(ToNative(worldPoint)));
}

b2Vec2 b2Body::GetLinearVelocityFromLocalPoint(const b2Vec2& localPoint) const
{
	return FromNative(CWorldCore::native(this)->GetLinearVelocityFromLocalPoint(ToNative(localPoint)));
}

bool b2Body::IsBullet() const
{
	return CWorldCore::native(this)->IsBullet();
}

void b2Body::SetBullet(bool flag)
{
	CWorldCore::native(this)->SetBullet(flag);
}

bool b2Body::IsStatic() const
{
	return CWorldCore::native(this)->GetType() == b2_staticBody;
}

bool b2Body::IsDynamic() const
{
	return CWorldCore::native(this)->GetType() == b2_dynamicBody;
}

bool b2Body::IsSleeping() const
{
	// The dynamic test comes first so that a static body answers false whatever its awake flag
	// says.
	return IsDynamic() && !CWorldCore::native(this)->IsAwake();
}

void b2Body::AllowSleeping(bool flag)
{
	// Passing false also wakes a sleeping dynamic body.
	CWorldCore::native(this)->SetSleepingAllowed(flag);
}

void b2Body::WakeUp()
{
	CWorldCore::native(this)->SetAwake(true);
}

void b2Body::PutToSleep()
{
	// The library zeroes a dynamic body's velocities and pending forces here, so a later `WakeUp`
	// does not resume the old motion.
	CWorldCore::native(this)->SetAwake(false);
}

b2World* b2Body::GetWorld()
{
	return m_core->owner();
}

} // namespace physics
