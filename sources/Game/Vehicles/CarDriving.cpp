// The car's driving step, once per 1/60 s physics sub-step: grip and drift impulses, the drive
// force under the speed limits, sinking and ceilings, and the wheels' own heights and springs, which
// the flat physics world cannot keep.
#include "Game/Vehicles/Car.h"

#include <cmath>

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/VehicleDrivingStages.h"
#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace cardriving
{
constexpr float kGripScale = 0.15f;
constexpr float kComputerFrontGrip = -1.5f;
constexpr float kPlayerFrontGrip = -0.375f;
constexpr float kRearGrip = -1.5f;
constexpr float kSinkDepth = -150.0f;
constexpr float kCatchUpRange = 1500.0f;
} // namespace cardriving

void Car::stepDriving(float dt)
{
	using namespace cardriving;
	using namespace vehiclekind;
	if (body == nullptr || wheels == nullptr || wheelCount < kWheelCount || !std::isfinite(dt))
		return;
	WheelRecord* const w = wheels;
	PhysicAttributes* const attributes = getPhysicAttributes();
	const NavMesh& nav = PhysicAttributes::navMesh();
	const int waterGroup = nav.groupOfKind(NavMesh::ENK_WATER);
	const int wallGroup = nav.groupOfKind(NavMesh::ENK_WALL_FACES);
	const E_DRIVER kind = driverKind(getDriver());
	const bool reverseState = (vehicleFlags & kDriveReverse) != 0;

	// 1. A standing or twisted car keeps its contact points, so it does not jitter.
	refreshContactPoints(*this, dt);

	// 2.
	if (kind == ED_NONE)
	{
		throttle = 0.0f;
		steerAmount = 0.0f;
		reverseValue = 0.0f;
		auxInput = 0.0f;
	}

	// 3. Grip: the lateral speeds at the axles pushed back.
	const physics::b2Mat22 r = body->GetXForm().R;
	const physics::b2Vec2 front = axlePoint(w[0], w[1]);
	const physics::b2Vec2 rear = axlePoint(w[2], w[3]);
	const float s = frontSteerAngle;
	const physics::b2Vec2 axis(r.col1.x * std::cos(s) + r.col2.x * std::sin(s),
							   r.col1.y * std::cos(s) + r.col2.y * std::sin(s));
	const float m = static_cast<float>(mass);
	const float latF = physics::b2Dot(pointVelocity(*body, front), axis);
	const float latR = physics::b2Dot(pointVelocity(*body, rear), r.col1);
	const float frontGrip = kind == ED_COMPUTER ? kComputerFrontGrip : kPlayerFrontGrip;
	physics::b2Vec2 frontImpulse = (latF * frontGrip * m * kGripScale) * axis;
	physics::b2Vec2 rearImpulse = (latR * kRearGrip * m * kGripScale) * r.col1;

	// 4. Drift: a hard rear slide loosens both axles' grip.
	const float driftBefore = drift;
	if (kind == ED_PLAYER && m > 0.0f)
	{
		const float slide = rearImpulse.Length() * 1000.0f / m;
		const float slideSq = slide * slide;
		if (drift > 0.0f)
		{
			drift = std::fmin(drift + dt, 1.0f);
			const float o = m * 0.3f / 1000.0f;
			frontImpulse *= (1.0f - drift) + drift * o;
			rearImpulse *= (1.0f - drift) + drift * driftRearGrip * o;
			if (slideSq < driftThreshold * 15000.0f)
			{
				drift = 0.0f;
				if (Player* player = Player::currentPlayer)
					player->flushStatB();
			}
		}
		else if (slideSq > driftThreshold * 20000.0f || (reverseState && slideSq > driftThreshold * 5000.0f))
		{
			drift = reverseState ? 1.0f : 0.5f;
		}
	}

	// 5. Tyre smoke.
	if (kind == ED_PLAYER)
	{
		const bool driftBegan = drift != 0.0f && driftBefore == 0.0f;
		const bool braking = reverseState && moveDirection == 1;
		const bool fastEnough = speed >= cruiseSpeedThreshold;
		for (int j = 0; j < kWheelCount; ++j)
		{
			WheelRecord& wheel = w[j];
			const bool able = wheel.grounded != 0 && fastEnough;
			if (wheel.effectOn == 0 && able && (driftBegan || braking))
			{
				if (wheel.effectNode != nullptr)
					wheel.effectNode->setVisible(true);
				setTimeline(wheel.effectNode, true, 1.0f);
				wheel.effectOn = 1;
			}
			else if (!((drift != 0.0f || braking) && able))
			{
				setTimeline(wheel.effectNode, false, 0.0f);
				wheel.effectOn = 0;
			}
		}
	}

	// 6. Rolling drag while coasting.
	physics::b2Vec2 drag(0.0f, 0.0f);
	if (coasting != 0 && speed > 0.5f)
		drag = dragForce * unit(pointVelocity(*body, rear));

	// 7.
	driveForceVector[0] = -r.col2.x * 2.0f * driveForce;
	driveForceVector[1] = -r.col2.y * 2.0f * driveForce;
	const physics::b2Vec2 force(driveForceVector[0], driveForceVector[1]);

	// 8. Drive and grip, on the ground or in the water only.
	const lumora::core::vector3df position = getPosition();
	const float at[3] = {position.X, position.Y, position.Z};
	float surface = 0.0f;
	const bool underWater = waterHeightAt(attributes, 0, waterGroup, at, surface) && position.Z < surface;
	if ((collisionHold & 1) == 0 && (vehicleFlags & kStopMarkA) == 0 && (anyWheelGrounded() || underWater))
	{
		float limit = healthSpeedLimit(*this);
		limit = catchUpLimit(*this, limit, kCatchUpRange, 0.8f);

		sunk = 0;
		if (recordOnGroup(attributes, 0, waterGroup) && position.Z < surface)
		{
			const float depth = position.Z - surface;
			float o = 1.0f;
			if (depth < kSinkDepth || isAirborne())
				sunk = 1;
			else
				o = depth / kSinkDepth;
			drag = (dragForce * o * 5.0f) * unit(pointVelocity(*body, rear));
			limit *= 1.0f - o;
		}

		applyDrive(*this, attributes, force, speed < limit, drag, rear, front, rearImpulse, frontImpulse);
	}

	// 9 to 11.
	coastToRest(*this, dt);
	slideAlongWalls(*this, attributes, wallGroup);
	if ((collisionHold & 1) == 0)
		frontSteerAngle = steeringAngle(*this, kind == ED_PLAYER);

	// 12. Wheel vertical speed: gravity, the chassis's change of velocity, and water.
	for (int j = 0; j < kWheelCount; ++j)
		addWheelVerticalSpeed(*this, j, attributes, waterGroup, dt);

	// 13.
	correctTwist(w);

	// 14. Ground heights, wheel heights and springs.
	const float boxHeight = chassisGround(*this, attributes);
	for (int j = 0; j < kWheelCount; ++j)
	{
		WheelRecord& wheel = w[j];
		const float* n = recordNormal(attributes, j + 1);
		const float cp[3] = {wheel.contactPoint.X, wheel.contactPoint.Y, wheel.contactPoint.Z};
		const float g = wheelGround(wheel, attributes, j, boxHeight);
		wheel.compression = std::fmin(std::fmax((g - cp[2]) * n[2], -maxExtension), maxCompression);
		wheel.contactPoint.Z += wheel.verticalSpeed * dt;
		if (wheel.grounded != 0 && wheel.verticalSpeed < 0.0f)
			wheel.verticalSpeed = -(velocity.X * n[0] + velocity.Y * n[1] + velocity.Z * n[2]) * 100.0f;
		wheel.grounded = wheel.contactPoint.Z <= g + 1.0f ? 1 : 0;
		if (wheel.grounded != 0)
			wheel.contactPoint.Z = g;
		const float load = wheel.load != 0.0f ? wheel.load : 1.0f;
		wheel.springSpeed +=
			(wheel.springOffset * springStiffness * -1000.0f / load - wheel.springSpeed * springDamping - 9.8f) * dt;
		wheel.springOffset += wheel.springSpeed * dt - (wheel.compression - wheel.prevCompression);
		wheel.springOffset = std::fmin(std::fmax(wheel.springOffset, -maxExtension), maxCompression);
		wheel.prevCompression = wheel.compression;
	}

	// 15. Jumps.
	noteJump(*this, isAirborne(), kind == ED_PLAYER);

	// 16.
	updateLights(dt);

	// 17. A mark ends once the car no longer slides on its rear wheels.
	endFinishedSkidStrips();

	// 18. Without any input the spin dies out.
	settleSpin(*this, dt);

	// 19.
	firstEngineFrame = 0;
}
