// The drawn boat follows its chassis body once a frame: its wakes and water sound by speed, the
// hull's lean, the contact nodes and the shadow.
#include "Game/Vehicles/Boat.h"

#include <algorithm>

#include <physics/Box2D.h>

#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/Vehicles/VehicleSyncStages.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/core/quaternion.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace boatsync
{
constexpr float kWakeFromShare = 0.2f;
constexpr float kSoundFromSpeed = 2.0f;
constexpr float kSoundSpan = 16.0f;

//! Every clip of the node to that share of its middle time, or to its start.
void scrub(lumora::scene::ISceneNode* node, bool running, float share, bool applyStart)
{
	for (lumora::scene::ISceneNodeAnimator* animator : node->getAnimators())
	{
		lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl();
		if (timeline == nullptr)
			continue;
		const int start = timeline->getCurrentClipStart();
		const int end = timeline->getCurrentClipEnd();
		if (running)
			timeline->jumpTo(static_cast<int>(static_cast<float>(start + end) / 2.0f * share));
		else
		{
			timeline->jumpTo(start);
			// The held clip shows its first frame at once.
			if (applyStart)
				animator->animateNode(node, 0);
		}
	}
}

//! The water sound's pitch by speed: rising to 1 at 10 and 1.1 from 18.
float waterPitch(float speed, float share)
{
	if (share >= 1.0f)
		return 1.1f;
	if (share < 0.5f)
		return (speed - 2.0f) * 0.3f / 8.0f + 0.7f;
	return (speed - 10.0f) * 0.100000024f / 8.0f + 1.0f;
}
} // namespace boatsync

float Boat::waterSoundShare(float speed)
{
	return std::clamp((speed - boatsync::kSoundFromSpeed) / boatsync::kSoundSpan, 0.0f, 1.0f);
}

float Boat::waterSoundPitch(float speed)
{
	return boatsync::waterPitch(speed, waterSoundShare(speed));
}

void Boat::syncFromPhysics()
{
	using namespace vehiclekind;
	if (!isEnabled() || body == nullptr)
		return;
	// 1. Boats make no skid marks.
	readBodyVelocity(*this, "boat");
	inputsGated = 0;

	// 2, 3.
	updateWakes();
	updateWaterSound();

	// 4.
	const float angle = readHeading(*this);

	// 5. The hull leans into turns; an amphibious hull stays rigid.
	if (amphibious == 0 && hullNode != nullptr)
	{
		if (isDead())
		{
			hullNode->setPosition(lumora::core::vector3df(0.0f, 0.0f, 0.0f));
			hullNode->setRotation(lumora::core::quaternion());
		}
		else
		{
			float sum = 0.0f;
			for (const WheelRecord& contact : wheelRecords)
				sum += contact.springOffset;
			hullNode->setPosition(lumora::core::vector3df(0.0f, 0.0f, sum * 0.25f));
			hullNode->setRotation(lumora::core::quaternion(0.0f, -rotationDegrees.Z, 0.0f));
		}
	}

	// 6. Each contact node midway between its pair.
	for (int pair = 0; pair < 2; ++pair)
	{
		const WheelRecord& a = wheelRecords[2 * pair];
		const WheelRecord& b = wheelRecords[2 * pair + 1];
		if (a.node == nullptr)
			continue;
		const lumora::core::vector3df mid = (a.attachPoint + b.attachPoint) * 0.5f;
		a.node->setPosition(lumora::core::vector3df(
			mid.X, mid.Y, mid.Z + (a.compression + b.compression) * 0.5f + static_cast<float>(wheelOffset)));
	}

	// 7.
	placeShadow(*this, angle);
	for (WheelRecord& contact : wheelRecords)
		contact.groundHeight = 0.0f;
}

void Boat::updateWakes()
{
	using namespace boatsync;
	const float top = maxSpeed;
	const float from = top * kWakeFromShare;
	const float share = top - from > 0.0f ? (speed - from) / (top - from) : 0.0f;
	const bool running = getPosition().Z < 0.0f && speed > from && isOnWater();
	for (int i = 0; i < 2; ++i)
	{
		if (wakeNodes[i] == nullptr)
			continue;
		wakeNodes[i]->setVisible(true);
		scrub(wakeNodes[i], running, share, i == 0);
	}
}

void Boat::updateWaterSound()
{
	using namespace boatsync;
	SoundManager* sounds = SoundManager::getInstance();
	if (sounds == nullptr || vehiclekind::driverKind(getDriver()) != vehiclekind::ED_PLAYER)
	{
		// Another driver took the boat over: its sound goes with the player.
		if (sounds != nullptr && waterSoundSlot != -1)
			sounds->stopSound(kWaterSound, waterSoundSlot, 0.0f);
		waterSoundSlot = -1;
		return;
	}
	if (speed > kSoundFromSpeed && isOnWater() && getPosition().Z < 0.0f)
	{
		if (waterSoundSlot == -1)
			waterSoundSlot = sounds->playSound(kWaterSound, nullptr, true, 1.0f, 0, false, 1.0f, nullptr);
		if (waterSoundSlot == -1)
			return;
		sounds->setSoundVolume(kWaterSound, waterSoundSlot, sounds->getEffectsVolume() * waterSoundShare(speed));
		sounds->setSoundPitch(kWaterSound, waterSoundSlot, waterSoundPitch(speed));
	}
	else if (waterSoundSlot != -1)
	{
		sounds->stopSound(kWaterSound, waterSoundSlot, 0.0f);
		waterSoundSlot = -1;
	}
}
