// Going down: a dying character falls or collapses, cries out, loses its collision and leaves a
// pool of blood; the death is counted.

#include "Game/Achievements/Achievements.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/ObjectTypes.h"
#include "lumora/scene/ISceneNode.h"

namespace characterdeath
{
constexpr int kFallDown = 89;
constexpr int kCollapse = 72;
//! Clips already on the way down or lying: the body collapses where it is.
constexpr int kDownClips[] = {74, 73, 72, 26, 27, 28, 29, 30, 94};
constexpr int kReleaseUpperClip = -2;
constexpr int kFullRootMotion = 6;
constexpr int kCryInBoat = 29;
constexpr int kCryAfterLongFall = 24;
constexpr int kDeathCry = 14;
//! The player's model without a death count of its own.
constexpr int kUncountedMetatype = 4;
constexpr std::uint32_t kMovingFlag = 0x1;
} // namespace characterdeath

void Character::die(bool animated, bool)
{
	using namespace characterdeath;
	// Down once: a second death would cry, count and take a puddle again.
	if (isDead())
		return;
	// 1. Out of cover, the upper body released unless a knock-down holds it.
	leaveCover();
	coverWanted = 0;
	if (downTime == 0)
		playAnimationEntry(kReleaseUpperClip, 1.0f, false, kFullRootMotion, 0);

	// 2. Falling down on foot, else collapsing.
	bool downAlready = false;
	for (int clip : kDownClips)
		downAlready = downAlready || animation.isPlaying(clip);
	lumora::scene::ISceneNode* model = getSceneNode();
	const bool seen = model != nullptr && model->isVisible() && (flags & kFlagHidden) == 0;
	if (animated && !downAlready && !isSeatedInVehicle() && seen && downTime == 0)
	{
		playAnimation(kFallDown, 1.0f, 0, kFullRootMotion, AnimationRequest::kDefaultBlendMs);
		flags |= kFlagFallenForward;
	}
	else
	{
		playAnimation(kCollapse, 1.0f, 0, kFullRootMotion, AnimationRequest::kDefaultBlendMs);
		flags |= kFlagCollapsed;
	}

	// 3. The cry.
	if (isSeatedInVehicle() && vehicle->getCategory() == EOT_BOAT)
		playSoundEffect(kCryInBoat);
	else
	{
		if (verticalState == 4)
			playSoundEffect(kCryAfterLongFall);
		if (verticalState != 5)
			playSoundEffect(kDeathCry);
	}

	// 4, 5. Nothing collides with the body; the blood. The player leaves no puddle.
	disableCollision();
	if (!isPlayerCategory())
		showBloodPuddle(animated);
	else
	{
		if (animation.shadowNode != nullptr)
			animation.shadowNode->setVisible(false);
		if (weapon != nullptr && weapon->getFlashNode() != nullptr)
			weapon->getFlashNode()->setVisible(false);
		if (bloodEffectsEnabled && bloodNode != nullptr)
		{
			bloodNode->setVisible(false);
			bloodNode->remove();
			bloodNode = nullptr;
		}
	}

	// 7. The statistics.
	if (getMetatype() != kUncountedMetatype)
	{
		if (burnCounted != 0)
			Achievements::onBlastKill();
		Achievements::onCharacterKilled(this);
	}

	// 8. The vehicle loses its driver; the character stops.
	if (auto* ride = dynamic_cast<Vehicle*>(vehicle); ride != nullptr && ride->getDriver() == this)
		ride->setDriver(nullptr);
	provoked = 0;
	swimming = 0;
	flags &= ~kMovingFlag;
}
