#ifndef PHYSICS_B2BODY_H
#define PHYSICS_B2BODY_H

#include "physics/b2Shape.h"

namespace physics
{

class b2World;
struct b2JointEdge;
struct b2ShapeDef;

//! What `b2World::CreateBody` makes a body from. A mass of 0 makes a static body; a positive mass a
//! dynamic one with that mass, centre and inertia (about the centre).
struct b2BodyDef
{
	b2MassData massData = {0.0f, b2Vec2(), 0.0f};
	void* userData = nullptr;
	b2Vec2 position;
	float32 angle = 0.0f;
	float32 linearDamping = 0.0f;
	float32 angularDamping = 0.0f;
	bool allowSleep = true;
	bool isSleeping = false;
	bool fixedRotation = false;
	bool isBullet = false;
};

//! A rigid body of a world. A body is static while its mass is 0 and dynamic while it is positive;
//! `SetMassFromShapes` and `SetMass` switch between the two. A body with a shape wholly outside the
//! world's box is frozen: it stops, loses its contacts and takes no new ones. Calls with non-finite values
//! are refused with a log line and leave the body as it was; calls that change the world's
//! structure are refused (or, for `b2World::DestroyBody`, deferred) while the world is stepping or
//! running a callback.
class b2Body
{
public:
	//! A new shape from the definition, or null with a log line: a bad definition, a world in a step
	//! or callback, a body waiting for destruction, or the world's proxy limit reached. The shape
	//! does not change the body's mass; the contact filter runs at once for the shapes it overlaps.
	b2Shape* CreateShape(const b2ShapeDef* def);
	//! Destroys one of this body's shapes; its contact points get `Remove`, no goodbye is said.
	void DestroyShape(b2Shape* shape);

	//! Sets mass, centre and inertia about the centre; a positive mass makes the body dynamic, 0
	//! static. Pairs are filtered again when the kind changes.
	void SetMass(const b2MassData* massData);
	//! The mass, centre and inertia of the shapes with a density, as `SetMass` would take them.
	void SetMassFromShapes();

	//! Moves the body; false when it is frozen, when the move takes it out of the world's box (it is
	//! then frozen) or when the call is refused.
	bool SetXForm(const b2Vec2& position, float32 angle);
	b2XForm GetXForm() const;
	b2Vec2 GetPosition() const;
	float32 GetAngle() const;
	//! The centre of mass in the world frame and in the body's frame.
	b2Vec2 GetWorldCenter() const;
	b2Vec2 GetLocalCenter() const { return m_massData.center; }

	void SetLinearVelocity(const b2Vec2& v);
	b2Vec2 GetLinearVelocity() const;
	void SetAngularVelocity(float32 omega);
	float32 GetAngularVelocity() const;

	//! Forces and impulses act on a dynamic body and wake it; a static body ignores them.
	void ApplyForce(const b2Vec2& force, const b2Vec2& point);
	void ApplyTorque(float32 torque);
	void ApplyImpulse(const b2Vec2& impulse, const b2Vec2& point);

	//! 0 for a static body.
	float32 GetMass() const { return m_massData.mass; }
	//! Rotational inertia about the centre of mass.
	float32 GetInertia() const { return m_massData.I; }

	b2Vec2 GetWorldPoint(const b2Vec2& localPoint) const;
	b2Vec2 GetWorldVector(const b2Vec2& localVector) const;
	b2Vec2 GetLocalPoint(const b2Vec2& worldPoint) const;
	b2Vec2 GetLocalVector(const b2Vec2& worldVector) const;
	b2Vec2 GetLinearVelocityFromWorldPoint(const b2Vec2& worldPoint) const;
	b2Vec2 GetLinearVelocityFromLocalPoint(const b2Vec2& localPoint) const;

	bool IsBullet() const;
	void SetBullet(bool flag);
	bool IsStatic() const;
	bool IsDynamic() const;
	bool IsFrozen() const { return m_frozen; }
	//! True for a dynamic body at rest; a static body never sleeps.
	bool IsSleeping() const;
	void AllowSleeping(bool flag);
	void WakeUp();
	void PutToSleep();

	b2Shape* GetShapeList() { return m_shapeList; }
	b2JointEdge* GetJointList() { return m_jointList; }
	//! The next body of the world, or null.
	b2Body* GetNext() { return m_next; }

	void* GetUserData() { return m_userData; }
	void SetUserData(void* data) { m_userData = data; }

	b2World* GetWorld();

private:
	friend class CPairTracker;
	friend class CWorldCore;

	b2Body() = default;
	~b2Body() = default;
	b2Body(const b2Body&) = delete;
	b2Body& operator=(const b2Body&) = delete;

	CWorldCore* m_core = nullptr;
	void* m_native = nullptr;        // the library's body
	b2Body* m_prev = nullptr;
	b2Body* m_next = nullptr;
	b2Shape* m_shapeList = nullptr;
	int32 m_shapeCount = 0;
	b2JointEdge* m_jointList = nullptr;
	void* m_userData = nullptr;
	b2MassData m_massData = {0.0f, b2Vec2(), 0.0f};
	uint32 m_serial = 0;             // creation number, names the body in log lines
	bool m_fixedRotation = false;
	bool m_frozen = false;
	bool m_destroyPending = false;   // destroyed during a step: goes when the step ends
	bool m_dying = false;            // its destruction is under way
	b2Body* m_pendingNext = nullptr;
};

} // namespace physics

#endif
