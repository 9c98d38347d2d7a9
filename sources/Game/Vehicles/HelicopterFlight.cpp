// The helicopter's flight, once per 1/60 s physics sub-step: the rotor's lift and thrust, the air
// drag, the speed cap and the yaw live in the flat physics world; the altitude lives in the four
// landing points' heights, which gravity, lift, water and ground move, and the chassis takes their
// mean. The stick leans the body, and the lean turns the thrust into horizontal force.
#include "Game/Vehicles/Helicopter.h"
#include "Game/Vehicles/VehicleKindSupport.h"

#include <cmath>

#include <physics/Box2D.h>

#include "Game/Player/Player.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace heliflight
{
using lumora::core::vector3df;
using vehiclekind::recordNormal;
using vehiclekind::recordOnGroup;

constexpr float kGravity = 1961.33f;
constexpr float kFullLean = 0.61086524f;
constexpr float kLeanTime = 0.75f;
constexpr float kStickFloor = 0.05f;
constexpr float kDrownDepth = -37.5f;
constexpr float kSinkDepth = -150.0f;
constexpr float kEmptyLift = 0.75f;
constexpr float kThrustGain = 3.0f;
constexpr float kQuadraticDrag = 6.0f * 3.0f * 0.45f;
constexpr float kGroundDrag = 6000.0f;
constexpr float kLeanDragShare = 35.0f / 90.0f;
constexpr float kDragFloor = 0.05f;
constexpr float kYawRate = 3.0f;
constexpr float kYawSteer = 200.0f / 100.0f;
constexpr float kVerticalLimit = 1000.0f;
constexpr float kAirDamping = 100.0f;
constexpr float kWaterDamping = 600.0f;
constexpr float kWaterOffset = 50.0f;
constexpr float kAltitudeCap = 10000.0f;
constexpr float kLandingTolerance = 5.0f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTinyLength = 1.1920929e-07f;

float clampUnit(float v) { return std::fmin(std::fmax(v, -1.0f), 1.0f); }

float dot3(const vector3df& v, const float n[3]) { return v.X * n[0] + v.Y * n[1] + v.Z * n[2]; }

//! The direction with z dropped, normalised; (0, 0, 0) when it has no horizontal part.
vector3df flat(vector3df v)
{
	v.Z = 0.0f;
	const float length = v.getLength();
	return length > 0.0f ? v / length : vector3df(0.0f, 0.0f, 0.0f);
}

//! An input axis; what is not a number counts as no input.
float axis(float value) { return std::isfinite(value) ? value : 0.0f; }

//! How far the chassis sits under water: the submersion share o (0 dry, 1 fully under) and whether
//! it lies deep enough to drown the rotor.
struct SWater
{
	bool sunk = false;
	bool drowned = false;
	float share = 0.0f;
};

SWater chassisWater(const PhysicAttributes* attributes, int waterGroup, const vector3df& position)
{
	SWater water;
	if (!recordOnGroup(attributes, 0, waterGroup))
		return water;
	const float at[3] = {position.X, position.Y, position.Z};
	const float depth = position.Z - attributes->getWaterHeight(at);
	if (!(depth < 0.0f))
		return water;
	water.sunk = true;
	water.drowned = depth < kDrownDepth;
	water.share = depth < kSinkDepth ? 1.0f : depth / kSinkDepth;
	return water;
}

//! The yaw share of a lean ψ off the nose: the nose or, when nearer, the tail turns towards it.
float yawShare(float psi)
{
	const float g = psi / kHalfPi;
	if (std::fabs(psi) < kHalfPi)
		return g;
	return psi >= kHalfPi ? g - 2.0f : g + 2.0f;
}
} // namespace heliflight

void Helicopter::stepDriving(float dt)
{
	using namespace heliflight;
	if (body == nullptr || wheels == nullptr || wheelCount < kWheelCount || !std::isfinite(dt))
		return;
	WheelRecord* const w = wheels;
	PhysicAttributes* const attributes = getPhysicAttributes();
	const int waterGroup = PhysicAttributes::navMesh().groupOfKind(NavMesh::ENK_WATER);
	const bool hasDriver = getDriver() != nullptr;
	const vector3df position = getPosition();

	// 1, 2. Water: shallow water restarts the rotor of a driven helicopter, deep water drowns it.
	lastStepTime = dt;
	const SWater water = chassisWater(attributes, waterGroup, position);
	sunk = water.sunk ? 1 : 0;
	if (water.drowned)
	{
		if (rotorState == ERS_SPINNING_UP || rotorState == ERS_RUNNING)
			rotorState = ERS_SPINNING_DOWN;
	}
	else if (water.sunk && (rotorState == ERS_STOPPED || rotorState == ERS_SPINNING_DOWN) && hasDriver &&
			 immovable == 0)
	{
		rotorState = ERS_SPINNING_UP;
	}
	const float o = water.share;
	const float dry = 1.0f - o;
	const float limit = dry * maxSpeed;

	// 3. The stick, whatever `setStickInput` left.
	const float sx = axis(steerInput2), sy = axis(auxInputValue);
	const float m = std::sqrt(sx * sx + sy * sy);
	tilt = std::fmin(m, 1.0f) * (kStickFloor + (1.0f - kStickFloor) * dry);
	stickAngle = 0.0f;
	if (m > 0.0f)
	{
		stickAngle = std::acos(clampUnit(sy / m));
		if (sx > 0.0f)
			stickAngle = -stickAngle;
	}

	// 4. A rotor coming up to speed gives its share of every input; one slowing down gives none.
	float gate = 1.0f;
	if (rotorState == ERS_SPINNING_UP)
		gate = rotorMaxRate > 0.0f ? rotorRate / rotorMaxRate : 0.0f;
	else if (rotorState == ERS_SPINNING_DOWN)
		gate = 0.0f;
	steerAmount *= gate;
	tilt *= gate;
	throttle *= gate;

	// 5. A landed helicopter must lift off before it can lean.
	if (!isAirborne() && tilt > prevTilt)
		tilt = prevTilt;
	prevTilt = tilt;

	// 6.
	if (const lumora::scene::ISceneNode* node = getSceneNode())
		for (int j = 0; j < kWheelCount; ++j)
			node->getAbsoluteTransformation().transformVect(w[j].contactPoint, w[j].attachPoint);

	// 7. The body's up axis leans along V; a level body thrusts along -y.
	const float pitch = rotationDegrees.Y, roll = rotationDegrees.Z;
	const physics::b2Vec2 lean(-std::sin(roll), std::sin(pitch) * std::cos(roll));
	const float leanLength = lean.Length();
	const physics::b2Vec2 thrustDirection =
		leanLength > 0.0f ? physics::b2Vec2(lean.x / leanLength, lean.y / leanLength) : physics::b2Vec2(0.0f, -1.0f);
	const float beta = tilt * kFullLean;

	// 8. Engine factor: climb and descent from the throttle, three quarters without a pilot.
	float e = 1.0f;
	if (!hasDriver)
		e = kEmptyLift;
	else if (reverseValue > 0.0f)
		e = 0.4f + (1.0f - reverseValue) * 0.6f;
	else if (throttle > 0.0f)
		e = 1.0f + throttle;
	const float thrust = dragForce + e * kGravity;
	const float lift = water.drowned ? 0.0f : e * kGravity * std::cos(beta);
	const physics::b2Vec2 horizontal = (kThrustGain * thrust * std::sin(beta)) * thrustDirection;

	// 9. No ground known under the chassis: its shadow stays at its own height.
	const lumora::core::aabbox3df* box = getBoundingBox();
	const float boxHeight = box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : 0.0f;
	const float at[3] = {position.X, position.Y, position.Z};
	if (attributes != nullptr)
	{
		groundHeight = attributes->setPosition(at, boxHeight, 0, 0);
		if (!(groundHeight < physics_sentinel::kNoCeiling))
			groundHeight = position.Z;
	}

	// 10, 11. Air drag, the ground's hold on landed points, and the push.
	physics::b2Vec2 v = speed > kDragFloor ? body->GetLinearVelocity() : physics::b2Vec2(0.0f, 0.0f);
	const float vLength = v.Length();
	const physics::b2Vec2 vUnit = vLength < kTinyLength ? v : physics::b2Vec2(v.x / vLength, v.y / vLength);
	int grounded = 0;
	for (int j = 0; j < kWheelCount; ++j)
		grounded += w[j].grounded != 0 ? 1 : 0;
	float k = vLength * vLength * kQuadraticDrag + kGroundDrag * static_cast<float>(grounded) +
			  dragForce * (tilt > 0.0f ? tilt * kLeanDragShare : 1.0f);
	// Drag stops the body at most: a landed, slow body would otherwise swing back and forth under
	// the ground's hold and creep along.
	const float mass = body->GetMass();
	if (mass > 0.0f && dt > 0.0f && dry > 0.0f)
		k = std::fmin(k, vLength * mass / (dry * dt));
	body->WakeUp();
	body->ApplyForce(dry * (horizontal - k * vUnit), body->GetPosition());

	// 12.
	const physics::b2Vec2 now = body->GetLinearVelocity();
	const float nowSq = now.x * now.x + now.y * now.y;
	if (nowSq > limit * limit)
		body->SetLinearVelocity((limit / std::sqrt(nowSq)) * now);

	// 13. Yaw: an explicit one, else the nose (or tail) turns towards the lean.
	const float spin = body->GetAngularVelocity();
	if (steerAmount > 0.0f)
	{
		const float target = water.drowned ? 0.0f : (steerDirection != 0 ? -1.0f : 1.0f) * steerAmount * dry * kYawSteer;
		body->SetAngularVelocity(approachValue(spin, target, kYawRate, dt));
	}
	else if (sunk != 0)
	{
		body->SetAngularVelocity(0.0f);
	}
	else
	{
		const vector3df d = flat(getDirection()), s = flat(getSideVector());
		float psi = 0.0f;
		if (leanLength > 0.0f)
		{
			psi = std::acos(clampUnit(thrustDirection.x * d.X + thrustDirection.y * d.Y));
			if (thrustDirection.x * s.X + thrustDirection.y * s.Y < 0.0f)
				psi = -psi;
		}
		const float target = -(yawShare(psi) * tilt) * dry;
		body->SetAngularVelocity(approachValue(spin, target, kYawRate, dt));
	}

	// 14. The landing points.
	const vector3df dv = velocity - prevVelocity;
	const float* n0 = recordNormal(attributes, 0);
	const bool chassisOnWater = recordOnGroup(attributes, 0, waterGroup);
	for (int j = 0; j < kWheelCount; ++j)
	{
		WheelRecord& wheel = w[j];
		const float* n = recordNormal(attributes, j + 1);
		float z = wheel.contactPoint.Z;
		const float a = -kGravity * dt - dot3(dv, n) * 100.0f * dt;

		// Left points ride 50 above the surface, right ones 50 below: a floating helicopter lists.
		// The water lifts a point below its reference, the deeper the harder (a is the fall).
		const float cp[3] = {wheel.contactPoint.X, wheel.contactPoint.Y, z};
		float surface = 0.0f;
		if (chassisOnWater)
			surface = attributes->getWaterHeight(cp) + (j % 2 == 0 ? kWaterOffset : -kWaterOffset);
		float waterTerm = 0.0f;
		if (chassisOnWater && z < surface)
		{
			// Positive under the surface, where the fall a and z - surface are both negative: the water
			// pushes the point up. With the sign turned the other way it would pull a floating
			// helicopter down, and its points could not come to rest round the surface as they must.
			if (waterFactor != 0.0f)
				waterTerm = a * (z - surface) / waterFactor;
			if (wheel.verticalSpeed < 0.0f)
				wheel.verticalSpeed += kWaterDamping * dt;
			else if (wheel.verticalSpeed > 0.0f)
				wheel.verticalSpeed -= kWaterDamping * dt;
		}
		wheel.verticalSpeed += a + waterTerm + dry * lift * dt;
		wheel.verticalSpeed = std::fmin(std::fmax(wheel.verticalSpeed, -kVerticalLimit), kVerticalLimit);
		if (!chassisOnWater || z > surface)
			wheel.verticalSpeed = approachValue(wheel.verticalSpeed, 0.0f, kAirDamping, dt);

		// Ground as the car finds it; a point with no ground known under it has none.
		float g = physics_sentinel::kNoFloor;
		float ceiling = physics_sentinel::kNoCeiling;
		if (attributes != nullptr && j + 1 < attributes->recordCount)
		{
			const bool onTriangle = attributes->records[j + 1].navTriangle != physics_sentinel::kNoTriangle;
			g = wheel.grounded != 0 && onTriangle ? attributes->setPosition(cp, boxHeight, j + 1, 0)
												  : attributes->setPositionFrom(0, boxHeight, cp, j + 1);
			if (!(g < physics_sentinel::kNoCeiling))
				g = physics_sentinel::kNoFloor;
			ceiling = attributes->records[j + 1].ceiling;
		}
		wheel.groundHeight = g;
		wheel.compression = std::fmin(std::fmax((g - z) * n[2], -maxExtension), maxCompression);

		// Never above the altitude cap or the ceiling, not even by one step's rise.
		const float top = std::fmin(kAltitudeCap, ceiling);
		if (z < top)
		{
			z += wheel.verticalSpeed * dt;
			if (z > top && wheel.verticalSpeed > 0.0f)
			{
				z = top;
				wheel.verticalSpeed = 0.0f;
			}
		}
		else if (wheel.verticalSpeed < 0.0f)
		{
			z += wheel.verticalSpeed * dt;
		}
		else
		{
			z = top;
			wheel.verticalSpeed = 0.0f;
		}
		if (z < g)
		{
			z = g;
			wheel.verticalSpeed = -dot3(velocity, n0) * 100.0f;
		}
		wheel.contactPoint.Z = z;
		wheel.grounded = z <= g + kLandingTolerance ? 1 : 0;
		wheel.prevCompression = wheel.compression;
	}
}

void Helicopter::updateChassisFrame()
{
	using namespace heliflight;
	lumora::scene::ISceneNode* node = getSceneNode();
	if (node == nullptr || body == nullptr || wheels == nullptr || wheelCount < kWheelCount)
		return;
	const WheelRecord* const w = wheels;

	// 1, 2.
	node->getAbsoluteTransformation().rotateVect(wheelCentroidWorld, wheelCentroid);
	float height = 0.0f;
	for (int j = 0; j < wheelCount; ++j)
		height += w[j].contactPoint.Z;
	float z = height / static_cast<float>(wheelCount) - wheelCentroidWorld.Z;
	if (!std::isfinite(z))
	{
		// Once a run: a broken height would repeat every sub-step.
		static bool logged = false;
		if (!logged)
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "helicopter %s: its landing-point heights are not finite; it keeps its height",
									  getName() != nullptr ? getName() : "");
		logged = true;
		z = node->getPosition().Z;
	}
	const physics::b2Vec2 p = body->GetPosition();
	const vector3df at(p.x * 100.0f, p.y * 100.0f, z);

	// 3. The lean the stick asks for, or the list of a floating body.
	float pitchTarget = 0.0f, rollTarget = 0.0f;
	if (sunk == 0)
	{
		const float alpha = tilt * kFullLean;
		const vector3df d = flat(getDirection());
		float theta = std::acos(clampUnit(d.Y));
		if (d.X < 0.0f)
			theta = -theta;
		const float chi = theta - stickAngle + kHalfPi;
		pitchTarget = alpha * std::sin(chi);
		rollTarget = alpha * std::cos(chi);
	}
	else
	{
		vector3df across = (w[1].contactPoint + w[3].contactPoint) * 0.5f - (w[0].contactPoint + w[2].contactPoint) * 0.5f;
		const float length = across.getLength();
		if (length > 0.0f)
		{
			across /= length;
			rollTarget = std::acos(clampUnit(flat(across).dotProduct(across)));
			// Negated when the right side is the higher one: a lower right side then gives a positive
			// roll, which turns the body down on its right (as a stick along +x leans it), so the
			// body lies the way its points float. Negated the other way, a helicopter floating with
			// its right points lower would list to its left.
			if (across.Z > 0.0f)
				rollTarget = -rollTarget;
		}
	}

	// 4. Pitch and roll follow with a 0.75-s lag.
	float& pitch = rotationDegrees.Y;
	float& roll = rotationDegrees.Z;
	pitch += lastStepTime * (pitchTarget - pitch) / kLeanTime;
	roll += lastStepTime * (rollTarget - roll) / kLeanTime;

	// 5. The heading as the car takes it: the body's own angle, current at every sub-step.
	const float heading = -body->GetAngle();
	node->setRotation(lumora::core::quaternion(0.0f, 0.0f, heading) * lumora::core::quaternion(0.0f, roll, 0.0f) *
					  lumora::core::quaternion(pitch, 0.0f, 0.0f));
	node->setPosition(at);
	node->updateAbsolutePosition(false);

	// 6. The flying distance.
	if (vehiclekind::driverKind(getDriver()) == vehiclekind::ED_PLAYER)
		if (Player* player = Player::currentPlayer)
			player->addDistanceStat((at - wheelFrame).getLength(), 2);
	wheelFrame = at;
}
