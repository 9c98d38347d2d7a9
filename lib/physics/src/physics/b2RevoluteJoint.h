#ifndef PHYSICS_B2REVOLUTEJOINT_H
#define PHYSICS_B2REVOLUTEJOINT_H

#include "physics/b2Joint.h"

namespace physics
{

//! A pin through both bodies at one anchor, with an optional angle limit and motor.
struct b2RevoluteJointDef : public b2JointDef
{
	b2RevoluteJointDef() { type = e_revoluteJoint; }

	//! Pins the two bodies at a world anchor as they stand now; null bodies leave the definition as it
	//! was, with a log line.
	void Initialize(b2Body* body1, b2Body* body2, const b2Vec2& anchor);

	b2Vec2 localAnchor1;
	b2Vec2 localAnchor2;
	//! Angle of body 2 minus angle of body 1 at rest.
	float32 referenceAngle = 0.0f;
	bool enableLimit = false;
	float32 lowerAngle = 0.0f;
	float32 upperAngle = 0.0f;
	bool enableMotor = false;
	float32 motorSpeed = 0.0f;
	float32 maxMotorTorque = 0.0f;
};

//! A revolute joint; non-finite settings are refused with a log line.
class b2RevoluteJoint : public b2Joint
{
public:
	//! Body 2's angle relative to body 1, less the reference angle.
	float32 GetJointAngle() const;
	float32 GetJointSpeed() const;

	bool IsLimitEnabled() const;
	void EnableLimit(bool flag);
	float32 GetLowerLimit() const;
	float32 GetUpperLimit() const;
	//! Refused when lower is above upper.
	void SetLimits(float32 lower, float32 upper);

	bool IsMotorEnabled() const;
	void EnableMotor(bool flag);
	void SetMotorSpeed(float32 speed);
	float32 GetMotorSpeed() const;
	void SetMaxMotorTorque(float32 torque);

private:
	friend class CWorldCore;

	b2RevoluteJoint() = default;
	~b2RevoluteJoint() = default;
};

} // namespace physics

#endif
