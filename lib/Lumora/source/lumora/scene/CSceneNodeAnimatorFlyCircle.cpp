/*
 * Places a node on a circle from the clock alone, so a frame's position does not depend on the one
 * before. The direction is turned into two unit vectors that span the circle's plane, and a frame
 * mixes them by the sine and cosine of the angle. Code that changes the direction has to run
 * init() again before the next frame.
 */
#include "lumora/scene/CSceneNodeAnimatorFlyCircle.h"

#include <cmath>

#include "lumora/io/IAttributes.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{
namespace
{
bool isNearZeroComponent(float value)
{
	return value + 0.000001f >= 0.0f && value - 0.000001f <= 0.0f;
}
} // namespace

CSceneNodeAnimatorFlyCircle::CSceneNodeAnimatorFlyCircle(std::uint32_t time, const core::vector3d<float>& center,
														 float radius, float speed, const core::vector3d<float>& direction)
	: Center(center), Direction(direction), Radius(radius), Speed(speed), StartTime(time)
{
	init();
}

void CSceneNodeAnimatorFlyCircle::init()
{
	Direction.normalize();
	// The helper axis must not be parallel to the direction: X serves while Y is non-zero,
	// otherwise the Y axis is perpendicular. Direction (0, 1, 0) gives VecV (0, 0, -1) and VecU
	// (-1, 0, 0), so angle 0 lies one radius from the centre towards -X.
	VecV = Direction.Y != 0.0f ? Direction.crossProduct(core::vector3d<float>(50, 0, 0))
							   : Direction.crossProduct(core::vector3d<float>(0, 50, 0));
	VecV.normalize();
	VecU = Direction.crossProduct(VecV);
	VecU.normalize();
}

void CSceneNodeAnimatorFlyCircle::animateNode(ISceneNode* node, std::uint32_t timeMs)
{
	if (node == nullptr)
		return;
	const float angle = static_cast<float>(timeMs - StartTime) * Speed;
	node->setPosition(Center + (VecV * std::sin(angle) + VecU * std::cos(angle)) * Radius);
}

ISceneNodeAnimator* CSceneNodeAnimatorFlyCircle::createClone()
{
	return new CSceneNodeAnimatorFlyCircle(StartTime, Center, Radius, Speed, Direction);
}

void CSceneNodeAnimatorFlyCircle::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (out == nullptr)
		return;
	out->addVector3d("Center", Center, false);
	out->addFloat("Radius", Radius, false);
	out->addFloat("Speed", Speed, false);
	out->addVector3d("Direction", Direction, false);
}

void CSceneNodeAnimatorFlyCircle::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (in == nullptr)
		return;
	Center = in->getVector3d("Center");
	Radius = in->getFloat("Radius");
	Speed = in->getFloat("Speed");
	Direction = in->getVector3d("Direction");
	StartTime = 0;
	// A zero axis spans no plane, so it is replaced before init() uses it.
	if (isNearZeroComponent(Direction.X) && isNearZeroComponent(Direction.Y) && isNearZeroComponent(Direction.Z))
		Direction.set(0, 1, 0);
	init();
}

} // namespace scene
} // namespace lumora
