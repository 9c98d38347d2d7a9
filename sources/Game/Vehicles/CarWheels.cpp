// Where the car's wheels sit on the chassis, how they spin and how hits kick them.
#include "Game/Vehicles/Car.h"

#include <algorithm>
#include <cmath>

#include <physics/Box2D.h>

#include "Game/Vehicles/VehicleSyncStages.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace carwheels
{
constexpr float kFrameMs = 16.666666f;
constexpr float kSpinDivisor = 25.0f;
} // namespace carwheels

void Car::buildAttachPoints(float centroidScale)
{
	const lumora::scene::ISceneNode* frontLeft = wheelRecords[0].node;
	const lumora::scene::ISceneNode* backLeft = wheelRecords[2].node;
	if (frontLeft == nullptr || backLeft == nullptr)
		return;
	// The right wheels mirror the left ones: the model's right nodes are not read.
	const float x0 = frontLeft->getPosition().X, y0 = frontLeft->getPosition().Y;
	const float x2 = backLeft->getPosition().X, y2 = backLeft->getPosition().Y;
	wheelRecords[0].attachPoint.set(x0, y0, 0.0f);
	wheelRecords[1].attachPoint.set(-x0, y0, 0.0f);
	wheelRecords[2].attachPoint.set(x2, y2, 0.0f);
	wheelRecords[3].attachPoint.set(-x2, y2, 0.0f);
	lumora::core::vector3df sum;
	for (const WheelRecord& wheel : wheelRecords)
		sum += wheel.attachPoint;
	wheelCentroid = sum * centroidScale;
}

void Car::setupWheels()
{
	buildAttachPoints(1.0f / static_cast<float>(kWheelCount));
}

void Car::syncPhysicsToNode()
{
	using namespace carwheels;
	lumora::scene::ISceneNode* node = getSceneNode();
	if (!isEnabled() || node == nullptr)
		return;
	vehiclekind::placeBodyAtNode(*this);
	updateWheelFrame();
	buildAttachPoints(0.25f);
	settleTimer = kSettleMs;
}

lumora::core::vector3df Car::bodyVelocityAt(float x, float y) const
{
	if (body == nullptr)
		return {};
	const physics::b2Vec2 v = body->GetLinearVelocity();
	const physics::b2Vec2 c = body->GetWorldCenter();
	const float w = body->GetAngularVelocity();
	return lumora::core::vector3df(v.x - w * (y - c.y), v.y + w * (x - c.x), 0.0f);
}

void Car::animateParts(float frameMs)
{
	using namespace carwheels;
	const float sign = moveDirection == 3 ? 1.0f : -1.0f;
	const auto spinAt = [&](float x, float y) {
		return sign * bodyVelocityAt(x, y).getLength() / kSpinDivisor * frameMs / kFrameMs;
	};
	for (int i = 2; i < kWheelCount; ++i)
	{
		WheelRecord& wheel = wheelRecords[i];
		if (wheel.node == nullptr)
			continue;
		// Advanced about its own x in the quaternions' sense, as the front wheels are: the Euler
		// angles read back here turn the other way.
		const float step = spinAt(wheel.contactPoint.X / 100.0f, wheel.contactPoint.Y / 100.0f);
		lumora::core::quaternion turned = wheel.node->getRotation() * lumora::core::quaternion(step, 0.0f, 0.0f);
		wheel.node->setRotation(turned.normalize());
	}
	const lumora::core::vector3df& a = wheelRecords[0].contactPoint;
	const lumora::core::vector3df& b = wheelRecords[1].contactPoint;
	frontWheelSpin += spinAt((a.X + b.X) / 200.0f, (a.Y + b.Y) / 200.0f);
	// Keep the angle small: a long drive would eat the float's precision.
	frontWheelSpin = std::fmod(frontWheelSpin, 2.0f * 3.14159265f);
	const lumora::core::quaternion spin(frontWheelSpin, 0.0f, 0.0f);
	// A parked car of a computer shows straight wheels; the player's keeps its last steering.
	const bool straight = velocity.getLengthSQ() <= 0.0f && !isDrivenByPlayer();
	const lumora::core::quaternion shown = straight ? spin : spin * lumora::core::quaternion(0.0f, 0.0f, -frontSteerAngle);
	for (int i = 0; i < 2; ++i)
		if (wheelRecords[i].node != nullptr)
			wheelRecords[i].node->setRotation(shown);
}

void Car::applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh)
{
	vehiclekind::kickWheels(*this, relativeVelocity, impactKmh);
}
