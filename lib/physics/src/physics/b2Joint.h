#ifndef PHYSICS_B2JOINT_H
#define PHYSICS_B2JOINT_H

#include "physics/b2Math.h"

namespace physics
{

class b2Body;
class b2Joint;
class CWorldCore;

enum b2JointType
{
	e_unknownJoint,
	e_revoluteJoint,
	e_prismaticJoint,
	e_distanceJoint,
	e_pulleyJoint,
	e_mouseJoint,
	e_gearJoint,
};

//! What `b2World::CreateJoint` makes a joint from; only revolute joints are made.
struct b2JointDef
{
	b2JointType type = e_unknownJoint;
	void* userData = nullptr;
	b2Body* body1 = nullptr;
	b2Body* body2 = nullptr;
	//! When false the two bodies do not collide while the joint lasts.
	bool collideConnected = false;
};

//! One end of a joint in a body's list of joints.
struct b2JointEdge
{
	b2Body* other = nullptr;
	b2Joint* joint = nullptr;
	b2JointEdge* prev = nullptr;
	b2JointEdge* next = nullptr;
};

//! A joint between two bodies of a world; destroyed by `b2World::DestroyJoint` or with either body
//! (then after `SayGoodbye`).
class b2Joint
{
public:
	b2JointType GetType() const { return m_type; }
	b2Body* GetBody1() { return m_body1; }
	b2Body* GetBody2() { return m_body2; }

	//! The anchors in the world frame.
	b2Vec2 GetAnchor1() const;
	b2Vec2 GetAnchor2() const;

	//! The force and torque the joint applied during the last step.
	b2Vec2 GetReactionForce() const;
	float32 GetReactionTorque() const;

	bool GetCollideConnected() const { return m_collideConnected; }

	//! The next joint of the world, or null.
	b2Joint* GetNext() { return m_next; }

	void* GetUserData() { return m_userData; }
	void SetUserData(void* data) { m_userData = data; }

protected:
	friend class CWorldCore;

	b2Joint() = default;
	~b2Joint() = default;
	b2Joint(const b2Joint&) = delete;
	b2Joint& operator=(const b2Joint&) = delete;

	CWorldCore* m_core = nullptr;
	void* m_native = nullptr; // the library's joint
	b2JointType m_type = e_unknownJoint;
	b2Body* m_body1 = nullptr;
	b2Body* m_body2 = nullptr;
	b2JointEdge m_edge1;      // in body 1's list, naming body 2
	b2JointEdge m_edge2;      // in body 2's list, naming body 1
	b2Joint* m_prev = nullptr;
	b2Joint* m_next = nullptr;
	void* m_userData = nullptr;
	bool m_collideConnected = false;
};

} // namespace physics

#endif
