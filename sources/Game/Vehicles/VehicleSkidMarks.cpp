// Skid marks: a sliding or braking wheel on the ground lays a black ribbon from a trail of the
// level's pool; the mark ends when the car stops sliding, and the wheel keeps its trail, so the
// next mark is a new strip of the same ribbon. The trails go back when the player leaves the car
// or the car leaves play.
#include "Game/Vehicles/Vehicle.h"

#include <algorithm>

#include "Game/States/GS3DStuff.h"
#include "Game/Trail/Trail.h"
#include "Game/Trail/TrailManager.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehicleskidmarks
{
//! The mark lies this far above the wheel's contact, clear of the road.
constexpr float kAboveContact = 3.0f;
//! The rear wheels of a four-wheeled kind; a kind with fewer wheels counts them all.
constexpr int kFirstRearWheel = 2;

TrailManager*& pool()
{
	static TrailManager* chosen = nullptr;
	return chosen;
}

TrailManager* trails()
{
	return pool() != nullptr ? pool() : GS3DStuff::GetTrail();
}
} // namespace vehicleskidmarks

void Vehicle::setSkidTrailPool(TrailManager* trailPool)
{
	vehicleskidmarks::pool() = trailPool;
}

void Vehicle::updateSkidMarks(int, std::int32_t alpha)
{
	using namespace vehicleskidmarks;
	if (!leavesSkidMarks() || wheels == nullptr)
		return;
	const bool skidding = drift > 0.0f || ((vehicleFlags & kDriveReverse) != 0 && moveDirection == 1);
	if (!skidding)
		return;
	const auto colour = lumora::video::SColor(static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24);
	const lumora::core::vector3df up(0.0f, 0.0f, 1.0f);
	for (int i = 0; i < wheelCount; ++i)
	{
		WheelRecord& wheel = wheels[i];
		if (wheel.grounded == 0)
			continue;
		if (wheel.skidTrail == nullptr)
		{
			TrailManager* manager = trails();
			wheel.skidTrail = manager != nullptr ? manager->acquire() : nullptr;
			if (wheel.skidTrail == nullptr)
				continue;
		}
		wheel.skidTrail->setColour(colour);
		const lumora::core::vector3df& contact = wheel.contactPoint;
		wheel.skidTrail->update(lumora::core::vector3df(contact.X, contact.Y, contact.Z + kAboveContact), up, false);
	}
}

void Vehicle::endFinishedSkidStrips()
{
	using namespace vehicleskidmarks;
	if (wheels == nullptr)
		return;
	bool rearGrounded = true;
	for (int i = wheelCount > kFirstRearWheel ? kFirstRearWheel : 0; i < wheelCount; ++i)
		rearGrounded = rearGrounded && wheels[i].grounded != 0;
	if (((vehicleFlags & kDriveReverse) != 0 || drift > 0.0f) && rearGrounded)
		return;
	// Kept: a released trail is handed out again only once faded, so a second skid soon after
	// the first would find none.
	for (int i = 0; i < wheelCount; ++i)
		if (wheels[i].skidTrail != nullptr)
			wheels[i].skidTrail->endStrip();
}

void Vehicle::releaseSkidTrails()
{
	using namespace vehicleskidmarks;
	TrailManager* manager = trails();
	for (int i = 0; wheels != nullptr && i < wheelCount; ++i)
	{
		if (wheels[i].skidTrail != nullptr && manager != nullptr)
			manager->release(wheels[i].skidTrail);
		wheels[i].skidTrail = nullptr;
	}
}
