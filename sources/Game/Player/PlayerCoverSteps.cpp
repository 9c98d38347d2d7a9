// The player's way into cover: a request, the walk to the cover point, the arrival and the pose,
// with the body's mask keeping it clear of category 4 while in cover.
#include <physics/Box2D.h>

#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Timer.h"

namespace playercoversteps
{
// All bits but 0x0004: 0xFFFF - 0x0004 = 0xFFFB. Box2D tests one shape's mask against the other's
// category, so a shape whose category is 4 no longer meets the body unless a shared group index
// decides first.
constexpr std::uint16_t kCoverMask = 0xFFFB;
constexpr std::uint16_t kOpenMask = 0xFFFF;
constexpr std::int32_t kAimSettleMs = 300;
constexpr std::int32_t kArrivalRadius = 31;

bool aimSettled(const Character& who)
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime()) - who.nextAimTime >= kAimSettleMs;
}

//! The targeting layouts (the fourth and fifth) hold the cover pose back.
bool targetingLayoutShown()
{
	const CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr)
		return false;
	const int layout = hud->getCurrentLayoutIndex();
	return layout == EHL_TARGETING || layout == EHL_CAMERA_TARGETING;
}
} // namespace playercoversteps

// Shapes that already carry the mask are skipped, so a repeated call refilters nothing. Refilter()
// is needed after a change because the world otherwise keeps the pairs it built with the old mask.
void Player::applyCoverMask(std::uint16_t mask)
{
	if (body == nullptr)
		return;
	physics::b2World* world = PhysicAttributes::world();
	for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
	{
		if (shape->GetFilterData().maskBits == mask)
			continue;
		shape->SetFilterData(physics::b2FilterData{collisionFilter.categoryBits, mask, collisionFilter.groupIndex});
		if (world != nullptr)
			world->Refilter(shape);
	}
}

// In mode 1 the first call only files a request, which updateCoverStep() turns into a walk; the
// pose comes from a call made once the step is kCoverTaken. Calls during the walk or on arrival
// change nothing. Mode 0 skips the walk, and a player who isn't the current one skips the aim wait
// as well.
void Player::takeCover()
{
	using namespace playercoversteps;
	if (this != currentPlayer)
	{
		applyCoverMask(kCoverMask);
		Character::takeCover();
		return;
	}
	if (coverMode == 1)
	{
		if (coverStep == kCoverTaken)
		{
			if (!targetingLayoutShown() && aimSettled(*this))
			{
				applyCoverMask(kCoverMask);
				Character::takeCover();
			}
		}
		else if (coverStep != kCoverWalking && coverStep != kCoverArrived)
			coverStep = kCoverRequested;
		return;
	}
	if (coverMode == 0 && aimSettled(*this))
	{
		coverStep = kCoverTaken;
		applyCoverMask(kCoverMask);
		Character::takeCover();
	}
}

// Makes one transition per call. Requested starts the walk and Arrived takes the pose, but a call
// while Walking drops the destination, and one while Taken leaves cover and opens the mask again.
void Player::updateCoverStep()
{
	using namespace playercoversteps;
	switch (coverStep)
	{
	case kCoverRequested:
		if ((aiFlags & kAiEnterVehicle) != 0 && (flags & kFlagVehicleTransition) == 0)
			cancelVehicleApproach();
		flags |= kFlagProperty116;
		setDestinationObject(nullptr);
		setDestination(coverPoint, kArrivalRadius);
		coverStep = kCoverWalking;
		break;
	case kCoverWalking:
		hasDestination = 0;
		coverStep = kCoverIdle;
		break;
	case kCoverArrived:
		// With a zero here aimSettled() compares the bare timer with 300 ms, so a later
		// takeCover() isn't held back by an old aim.
		nextAimTime = 0;
		coverStep = kCoverTaken;
		applyCoverMask(kCoverMask);
		Character::takeCover();
		break;
	case kCoverTaken:
		coverStep = kCoverIdle;
		applyCoverMask(kOpenMask);
		Character::leaveCover();
		break;
	default:
		break;
	}
}

void Player::updateCover()
{
	if (this == currentPlayer && coverMode == 0 && lastFireTime == 0 && coverState == 0)
		return;
	Character::updateCover();
}

void Player::leaveCover()
{
	if (this == currentPlayer)
		coverStep = kCoverIdle;
	// Tested before the base call, while coverState still tells whether there was a cover to
	// leave.
	if (coverState != 0)
		applyCoverMask(playercoversteps::kOpenMask);
	Character::leaveCover();
}

void Player::toggleCoverMode()
{
	if (coverMode == 1)
		coverMode = 0;
	else if (coverMode == 0)
		coverMode = 1;
}
