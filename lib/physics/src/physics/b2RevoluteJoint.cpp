/*
 * Forwards each call to the library's own revolute joint, which is looked up again through
 * CWorldCore every time, so this class adds no state that could drift from it. Setters that take
 * numbers go through ValidOrRefused first and leave the library joint unchanged when it answers
 * false.
 */
#include "physics/b2RevoluteJoint.h"

#include "lumora/os/Printer.h"
#include "physics/b2Body.h"
#include "physics/native/CWorldCore.h"
#include "physics/native/ValueCheck.h"

namespace physics
{

namespace
{

::b2RevoluteJoint* revolute(const b2Joint* joint)
{
	// static_cast checks nothing at run time, so the joint handed in must really be a revolute
	// one.
	return static_cast<::b2RevoluteJoint*>(CWorldCore::native(joint));
}

} // namespace

void b2RevoluteJointDef::Initialize(b2Body* b1, b2Body* b2, const b2Vec2& anchor)
{
	if (!b1 || !b2)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "b2RevoluteJointDef::Initialize: a body is null");
		return;
	}
	body1 = b1;
	body2 = b2;
	// One world point is kept in each body's own frame: with body 1 unturned at (1, 0), an anchor
	// at (3, 0) gives localAnchor1 = (2, 0).
	localAnchor1 = b1->GetLocalPoint(anchor);
	localAnchor2 = b2->GetLocalPoint(anchor);
	// Body 1 at 0.5 and body 2 at 0.75 give 0.25, the offset at which the joint angle reads 0.
	referenceAngle = b2->GetAngle() - b1->GetAngle();
}

float32 b2RevoluteJoint::GetJointAngle() const
{
	return revolute(this)->GetJointAngle();
}

float32 b2RevoluteJoint::GetJointSpeed() const
{
	return revolute(this)->GetJointSpeed();
}

bool b2RevoluteJoint::IsLimitEnabled() const
{
	return revolute(this)->IsLimitEnabled();
}

void b2RevoluteJoint::EnableLimit(bool flag)
{
	revolute(this)->EnableLimit(flag);
}

float32 b2RevoluteJoint::GetLowerLimit() const
{
	return revolute(this)->GetLowerLimit();
}

float32 b2RevoluteJoint::GetUpperLimit() const
{
	return revolute(this)->GetUpperLimit();
}

void b2RevoluteJoint::SetLimits(float32 lower, float32 upper)
{
	// Equal limits pass.
	if (ValidOrRefused(b2IsValid(lower) && b2IsValid(upper) && lower <= upper, "b2RevoluteJoint::SetLimits"))
		revolute(this)->SetLimits(lower, upper);
}

bool b2RevoluteJoint::IsMotorEnabled() const
{
	return revolute(this)->IsMotorEnabled();
}

void b2RevoluteJoint::EnableMotor(bool flag)
{
	revolute(this)->EnableMotor(flag);
}

void b2RevoluteJoint::SetMotorSpeed(float32 speed)
{
	if (ValidOrRefused(b2IsValid(speed), "b2RevoluteJoint::SetMotorSpeed"))
		revolute(this)->SetMotorSpeed(speed);
}

float32 b2RevoluteJoint::GetMotorSpeed() const
{
	return revolute(this)->GetMotorSpeed();
}

void b2RevoluteJoint::SetMaxMotorTorque(float32 torque)
{
	if (ValidOrRefused(b2IsValid(torque) && torque >= 0.0f, "b2RevoluteJoint::SetMaxMotorTorque"))
		revolute(this)->SetMaxMotorTorque(torque);
}

} // namespace physics
