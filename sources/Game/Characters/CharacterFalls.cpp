// A character's vertical motion on foot: the ground under it from the navigation mesh, gravity,
// stepping off and falling, the landing with its fall damage, and floating at swimming depth.

#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/scene/ISceneNode.h"

namespace characterfalls
{
//! Gravity, units per second squared (downwards).
constexpr float kGravity = -1961.33f;
//! How far under the water surface a swimmer floats, and how deep water must be to swim in it.
constexpr float kSwimDepth = 140.0f;
//! Within this much above the floor a character on the ground stays on it.
constexpr float kGroundSnap = 50.0f;
constexpr int kBailOutClip = 147;
//! The clips during which the player leaves the ground without falling yet (jumps and runs).
constexpr int kTakeOffClips[] = {93, 92, 123, 164, 131};
//! Walking and running on: a take-off under these clips is a fall.
constexpr int kFallingBaseClips[] = {3, 5};
constexpr int kFallDamageKind = 2;

bool playsAny(const CharacterAnimation& animation, const int* clips, int count)
{
	for (int i = 0; i < count; ++i)
		if (animation.isPlaying(clips[i]))
			return true;
	return false;
}

//! The navigation record the character stands on, or none while it is on no triangle.
const BodyRecord* groundRecord(const PhysicAttributes* attributes)
{
	if (attributes == nullptr || attributes->records == nullptr || attributes->recordCount < 1)
		return nullptr;
	const BodyRecord& record = attributes->records[0];
	return record.navTriangle == physics_sentinel::kNoTriangle ? nullptr : &record;
}
} // namespace characterfalls

bool Character::isInDeepWater()
{
	const PhysicAttributes* attributes = getPhysicAttributes();
	return attributes != nullptr && isInWaterRegion() && height < attributes->waterLevel - characterfalls::kSwimDepth;
}

void Character::updateMotion(int dtMs)
{
	using namespace characterfalls;
	// 1. Riding or changing seats: the vehicle carries the model.
	if ((flags & kFlagVehicleTransition) != 0 || isSeatedInVehicle())
	{
		swimming = 0;
		stepPlacementRefilter();
		return;
	}
	// 2. The ground under the feet. Off the mesh nothing is known below: the character stays put.
	PhysicAttributes* attributes = getPhysicAttributes();
	lumora::scene::ISceneNode* model = getSceneNode();
	const lumora::core::vector3df at = getPosition();
	if (groundRecord(attributes) == nullptr || dtMs < 0 || !std::isfinite(at.Z))
	{
		// Nothing to fall to: a take-off or a fall stops where it is.
		if (verticalState == 1 || verticalState == 2)
		{
			verticalState = 0;
			fallDistance = 0.0f;
			landing = 0;
		}
		swimming = 0;
		teleported = 0;
		stepPlacementRefilter();
		return;
	}
	const lumora::core::aabbox3df* box = getBoundingBox();
	const float point[3] = {at.X, at.Y, at.Z};
	float tall = box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : 0.0f;
	if (!std::isfinite(tall))
		tall = 0.0f; // a box not yet computed
	const float ground = attributes->setPosition(point, tall, 0, 0);
	if (std::isfinite(ground) && ground != physics_sentinel::kNoCeiling)
		height = ground;
	const float level = attributes->waterLevel;
	const float swimHeight = level - kSwimDepth;
	const bool inWater = isInWaterRegion();
	float z = at.Z;

	// 3. Gravity, unless the bail-out holds the character, it is turned against or climbing over
	// an obstacle, or it was just put somewhere.
	const bool heldByBailOut = (flags & kFlagBailingOut) != 0 && animation.isPlaying(kBailOutClip);
	if (gravityEnabled != 0 && !heldByBailOut && bumped == 0 && climbing == 0 && teleported == 0)
	{
		if (swimming != 0)
		{
			z = swimHeight;
			landing = 0;
		}
		else
		{
			const float dt = static_cast<float>(dtMs) / 1000.0f;
			verticalSpeed += dt * kGravity;
			const float dz = verticalSpeed * dt;
			float floor = height;
			if (inWater && swimHeight > floor)
				floor = swimHeight;
			const bool airborneState = verticalState == 1 || verticalState == 2;
			if (z + dz - kGroundSnap <= floor && (z + dz <= floor || !airborneState))
			{
				z = floor;
				verticalSpeed = 0.0f;
				if (fallDistance > 0.0f || airborneState)
				{
					const float fall = fallDistance;
					verticalState = fall >= kFatalFall ? 5 : (fall >= kLongFall ? 4 : 3);
					landedFall = fall;
					// Water deep enough to swim in breaks the fall.
					if (fall >= kLongFall && swimHeight < height)
						applyDamage(static_cast<int>((fall - kLongFall) * kLongFall / (kFatalFall - kLongFall)),
									kFallDamageKind, nullptr);
					if (isInDeepWater())
						showSplash();
				}
				fallDistance = 0.0f;
				climbDone = 0;
				landing = 0;
			}
			else
			{
				if (verticalState == 0)
				{
					if (isPlayer() && playsAny(animation, kTakeOffClips, 5))
						verticalState = 1;
					else
					{
						verticalState = 2;
						landing = 1;
					}
				}
				if (playsAny(animation, kFallingBaseClips, 2))
					verticalState = 2;
				if (verticalState == 2)
				{
					z += dz;
					fallDistance -= dz;
				}
			}
		}
		swimming = inWater && height < swimHeight && verticalState == 0 ? 1 : 0;
	}
	else
		swimming = 0;

	// 4. The model takes the new height.
	teleported = 0;
	if (z != at.Z)
	{
		if (model != nullptr)
		{
			lumora::core::vector3df local = model->getPosition();
			local.Z += z - at.Z;
			model->setPosition(local);
			model->updateAbsolutePosition(false);
		}
		else
			LevelObject::setPosition(lumora::core::vector3df(at.X, at.Y, z));
	}
	// 6. The placement refilter.
	stepPlacementRefilter();
}
